#!/usr/bin/env bash
# Installs what the tests need, builds the programs for Linux and for Windows,
# and runs every test. Everything temporary lives in one folder under
# $TMPDIR (or /tmp) that is removed at the end, pass or fail, after the
# run's wineserver has stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-test-deps.sh

run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/stepper-run-XXXXXX")
chmod 711 "$run_tmp"  # a test runs the program as another user inside it
export STEPPER_WINE_PREFIX="$run_tmp/wine-prefix"  # one Wine prefix for the whole run
finish() {
  if [ -d "$STEPPER_WINE_PREFIX" ]; then
    WINEPREFIX="$STEPPER_WINE_PREFIX" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$STEPPER_WINE_PREFIX" wineserver -w >/dev/null 2>&1 || true
  fi
  rm -rf "$run_tmp"
}
trap finish EXIT
export TMPDIR="$run_tmp"

echo "== Windows executables (mingw-w64, i686)"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
cmake --build build-windows -j"$jobs"

echo "== Linux build and every test, the Windows ones under Wine included"
cmake -S . -B build -DBUILD_TESTING=ON -DSTEPPER_BENCH=ON \
  -DSTEPPER_WINDOWS_EXE="$PWD/build-windows/sudoku-stepper.exe"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure

echo "== every test again under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== the puzzle loader and the grid reader fuzzed for ${FUZZ_SECONDS:-60} seconds in all"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
