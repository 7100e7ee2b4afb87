#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test with CTest,
# then runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
vt_setup

jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset test -j "$jobs"

build/test/app/vellotide --headless --frames 100 --data-dir "$(mktemp -d)"

fuzz_seconds=${VT_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    for target in build/fuzz/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        corpus=$(mktemp -d)
        [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
        # The sound clips are made by the build, not kept in the repository: the test build's short ones seed it.
        [ "$name" = fuzz_ogg_info ] && find build/test/generated/Sound -name 'CARD_*.ogg' -exec cp {} "$corpus/" \;
        echo "Fuzzing $name for ${fuzz_seconds}s"
        "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log" || {
            tail -50 "$corpus.log"
            echo "$name found a crash"
            exit 1
        }
    done
fi
echo "All tests and fuzz runs passed"
