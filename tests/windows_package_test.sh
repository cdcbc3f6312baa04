#!/usr/bin/env bash
# The Windows zip: both programs, the sample puzzle as the repository holds
# it (383 steps, 5 solutions), the README and the licence, from `cpack -G
# ZIP` in the Windows build folder; the README and the licence as in the
# source tree, with CRLF line ends.
set -euo pipefail
build=$1
source=$2
companion=$3  # the Linux build's sudoku-puzzle, to count the packed sample's search
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0

(cd "$build" && cpack -G ZIP -B "$work" >/dev/null) || fail "cpack -G ZIP"
zip=$(ls "$work"/*.zip)
listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$listed" = "LICENSE.txt README.md data4_6.txt sudoku-puzzle.exe sudoku-stepper.exe " ] || fail "the zip holds: $listed"
passed=$((passed + 1))

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
for pair in README.md:README.md LICENSE:LICENSE.txt; do
  original=$source/${pair%%:*} packed=$work/unpacked/${pair#*:}
  grep -q $'\r' "$original" && fail "$original has CR in it: the repository keeps LF"
  sed 's/$/\r/' "$original" | cmp -s - "$packed" || fail "${pair#*:} is not $original with CRLF line ends"
done
cmp -s "$source/data4_6.txt" "$work/unpacked/data4_6.txt" || fail "data4_6.txt differs from the sample"
counted=$(cd "$work/unpacked" && "$companion" check)
grep -qx 'steps: 383' <<<"$counted" && grep -qx 'solutions: 5' <<<"$counted" || fail "the packed sample: $counted"
passed=$((passed + 1))

echo "windows package: $passed passed, 0 failed"
