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

flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSTEPPER_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$out" --target puzzle_file_fuzz -j"$(nproc)" >/dev/null
fuzzer="$out/tests/fuzz/puzzle_file_fuzz"

regressions=(tests/fuzz/regressions/*)
if [ -e "${regressions[0]}" ]; then
  "$fuzzer" "${regressions[@]}"
fi
log="$out/fuzz.log"
if ! "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
     -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus > "$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$log"
echo "fuzz: 1 passed, 0 failed"
