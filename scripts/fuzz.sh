#!/usr/bin/env bash
# Fuzzes the puzzle loader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: first the kept regression inputs, then a bounded
# run from the seed corpus. A crash leaves its input in build-fuzz/; keep it in
# tests/fuzz/regressions.
#
#   scripts/fuzz.sh [SECONDS]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isolver tests/fuzz/puzzle_file_fuzz.cpp solver/puzzle_file.cpp solver/placement.cpp \
  -o "$out/puzzle_file_fuzz"

regressions=(tests/fuzz/regressions/*)
if [ -e "${regressions[0]}" ]; then
  "$out/puzzle_file_fuzz" "${regressions[@]}"
fi
log="$out/fuzz.log"
if ! "$out/puzzle_file_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
     -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus > "$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$log"
echo "fuzz: 1 passed, 0 failed"
