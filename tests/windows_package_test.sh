#!/usr/bin/env bash
# The Windows zip: both programs, the sample puzzle and the README, from
# `cpack -G ZIP` in the Windows build folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
(cd "$build" && cpack -G ZIP -B "$work" >/dev/null) || fail "cpack -G ZIP"
zip=$(ls "$work"/*.zip)
listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$listed" = "README.md data4_6.txt sudoku-puzzle.exe sudoku-stepper.exe " ] || fail "the zip holds: $listed"
echo "windows package: 1 passed, 0 failed"
