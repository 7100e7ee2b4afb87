#!/usr/bin/env bash
# Builds the game (Release) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
vt_setup
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. To run without a window:"
    echo "  build/release/app/vellotide --headless --frames 100"
    exit 0
fi
exec build/release/app/vellotide "$@"
