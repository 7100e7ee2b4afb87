#!/usr/bin/env bash
# first_picture.sh [RUNS] [EXE]: how long the game takes from the start of its process to its first picture in a
# window, under Xvfb, as the median of RUNS starts (15 by default) of EXE (build/release/app/vellotide), beside
# the same figure for a bare SDL program that only opens a window and presents, which bounds it from below.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
exe=$(realpath "${2:-build/release/app/vellotide}")
command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null \
    || { apt-get update -qq && apt-get install -y -qq xvfb x11-utils >/dev/null; }
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC tools/perf/first_present.c -o "$work/first_present.so" -ldl
cc -O2 tools/perf/stamp_exec.c -o "$work/stamp_exec"
cc -O2 tools/perf/bare_window.c -o "$work/bare_window" $(sdl2-config --cflags --libs)
disp=:$((90 + RANDOM % 100))
Xvfb "$disp" -screen 0 540x960x24 >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/data"
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'; }
measure() {
    for _ in $(seq "$runs"); do
        DISPLAY=$disp LD_PRELOAD="$work/first_present.so" "$work/stamp_exec" "$@" 2>&1 \
            | sed -n 's/^first picture after \([0-9.]*\) s$/\1/p'
    done | median
}
echo "load: $(cut -d' ' -f1 /proc/loadavg)"
echo "game: $(measure "$exe" --data-dir "$work/data") s"
echo "bare SDL window: $(measure "$work/bare_window") s"
