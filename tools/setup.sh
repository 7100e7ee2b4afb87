#!/usr/bin/env bash
# Installs the Debian packages the build needs, once. Sourced by run.sh and test.sh.
# Quick when nothing is missing: only dpkg is asked.
set -euo pipefail

VT_PACKAGES=(
    cmake ninja-build g++ clang pkg-config ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-noto-cjk
    libpng-dev libcairo2-dev nlohmann-json3-dev libssl-dev zlib1g-dev
    libcurl4-openssl-dev libsqlite3-dev libogg-dev libvorbis-dev libzstd-dev
    python3 python3-cryptography python3-pyftpdlib xvfb imagemagick
)

vt_missing_packages() {
    local missing=()
    for p in "${VT_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

vt_setup() {
    local missing
    missing=$(vt_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        # shellcheck disable=SC2086
        apt-get install -y -qq --no-install-recommends $missing
    else
        echo "These packages are missing: $missing"
        echo "Run this once, then try again:"
        echo "  sudo apt-get install -y $missing"
        exit 1
    fi
}
