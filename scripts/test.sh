#!/usr/bin/env bash
# Installs what the tests need, builds the program for Linux and for Windows,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-test-deps.sh

echo "== Windows executable (mingw-w64, i686)"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
cmake --build build-windows -j"$jobs"

echo "== Linux build and every test, the Windows one under Wine included"
cmake -S . -B build -DBUILD_TESTING=ON -DSTEPPER_WINDOWS_EXE="$PWD/build-windows/sudoku-stepper.exe"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure

echo "== every test again under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== the puzzle loader fuzzed for ${FUZZ_SECONDS:-60} seconds"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
