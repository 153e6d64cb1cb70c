# Shared by run.sh and test.sh: installs whatever Debian package is missing.
ORVANE_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev qttranslations5-l10n
    libhidapi-dev libasound2-dev zlib1g-dev
    fonts-dejavu-core fonts-noto-cjk fonts-wqy-microhei
    libxcb1-dev xvfb openbox
    socat lrzsz libfaketime
)

ensure_packages() {
    local missing=()
    for p in "${ORVANE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

build_jobs() {
    echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
}
