#!/usr/bin/env bash
# Builds the monitor (Release) and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages

BUILD=build-release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(build_jobs)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: running on the offscreen platform."
    export QT_QPA_PLATFORM=offscreen
fi
cd "$BUILD/bin"
exec ./orvane "$@"
