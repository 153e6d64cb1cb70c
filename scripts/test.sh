#!/usr/bin/env bash
# Builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every
# test; threaded suites (label "threads") also run under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages

ROOT=$(pwd)
PRIVATE=$(mktemp -d)
trap 'rm -rf "$PRIVATE"' EXIT
mkdir -p "$PRIVATE/tmp" "$PRIVATE/config" "$PRIVATE/runtime"
chmod 700 "$PRIVATE/runtime"
export TMPDIR="$PRIVATE/tmp" XDG_CONFIG_HOME="$PRIVATE/config" XDG_RUNTIME_DIR="$PRIVATE/runtime"
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

configure() { # build-dir sanitizers
    cmake -S "$ROOT" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_WERROR=ON \
        -DORVANE_SANITIZE="$2" >/dev/null
}

configure build-test "address,undefined"
cmake --build build-test -j "$(build_jobs)"
status=0
(cd build-test && ctest --output-on-failure -j "$(build_jobs)") || status=$?

threaded=$(cd build-test && ctest -N -L threads | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ -n "$threaded" ]; then
    configure build-tsan "thread"
    cmake --build build-tsan -j "$(build_jobs)" --target $threaded
    (cd build-tsan && ctest --output-on-failure -L threads) || status=$?
fi
exit $status
