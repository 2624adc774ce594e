#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each (60 by default).
#   fuzz/run-fuzzers.sh BUILD_FUZZ_DIR [SECONDS]
# The growing corpus is kept in BUILD_FUZZ_DIR/fuzz/corpus/<target>; crashes in .../crashes.
set -euo pipefail
here="$(cd "$(dirname "$(readlink -f "$0")")" && pwd)"
build="${1:?usage: run-fuzzers.sh BUILD_FUZZ_DIR [SECONDS]}"
seconds="${2:-60}"
status=0
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzzers: no fuzz_* targets in $build/fuzz" >&2
    exit 2
fi
for exe in "${targets[@]}"; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name="$(basename "$exe")"
    seeds="$here/corpus/${name#fuzz_}"
    corpus="$build/fuzz/corpus/$name"
    crashes="$build/fuzz/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
          -print_final_stats=1 -artifact_prefix="$crashes/")
    dict="$here/${name#fuzz_}.dict"
    [ -f "$dict" ] && args+=(-dict="$dict")
    echo "run-fuzzers: $name for ${seconds}s"
    if ! "$exe" "${args[@]}" "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ); then
        echo "run-fuzzers: $name FAILED, inputs in $crashes" >&2
        status=1
    fi
done
exit $status
