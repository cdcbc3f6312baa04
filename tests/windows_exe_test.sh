#!/usr/bin/env bash
# Each Windows build is a 32-bit console executable that needs only kernel32
# and msvcrt.
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
for exe in "$@"; do
  headers=$(i686-w64-mingw32-objdump -p "$exe")
  grep -q '^Magic[[:space:]]*010b' <<<"$headers" || fail "$exe: not PE32"
  grep -q '^Subsystem[[:space:]]*00000003' <<<"$headers" || fail "$exe: not a console program"
  grep -q 'i386' <<<"$(i686-w64-mingw32-objdump -f "$exe")" || fail "$exe: not i386"
  dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{print $3}' | sort | tr '\n' ' ')
  [ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || fail "$exe imports $dlls"
done
echo "windows executables: $# passed, 0 failed"
