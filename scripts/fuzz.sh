#!/usr/bin/env bash
# Fuzzes the puzzle loader and the companion's reading of grids with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, the time
# shared between the two: first each one's kept regression inputs, then a
# bounded run from its seed corpus. A crash leaves its input in build-fuzz/;
# keep it in the target's regressions folder.
#
#   scripts/fuzz.sh [SECONDS]     (default 60, in all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz

flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSTEPPER_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$out" --target puzzle_file_fuzz grid_reader_fuzz -j"$(nproc)" >/dev/null

# target, its kept inputs, its seeds
fuzz() {
  local target=$1 regressions=$2 seeds=$3
  local fuzzer="$out/tests/fuzz/$target" log="$out/$target.log"
  mkdir -p "$out/$target-corpus"
  local kept=("$regressions"/*)
  if [ -e "${kept[0]}" ]; then
    "$fuzzer" "${kept[@]}"
  fi
  if ! "$fuzzer" -max_total_time=$((seconds / 2)) -max_len=4096 -timeout=10 \
       -artifact_prefix="$out/" "$out/$target-corpus" "$seeds" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed"
    return 1
  fi
  echo "$target: $(grep -E '^Done [0-9]+ runs' "$log")"
}

failed=0
fuzz puzzle_file_fuzz tests/fuzz/regressions tests/fuzz/corpus || failed=$((failed + 1))
fuzz grid_reader_fuzz tests/fuzz/grid-regressions tests/fixtures/import || failed=$((failed + 1))
echo "fuzz: $((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
