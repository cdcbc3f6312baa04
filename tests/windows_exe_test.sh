#!/usr/bin/env bash
# The Windows build is a 32-bit console executable that needs only kernel32
# and msvcrt.
set -euo pipefail
exe=$1
fail() { echo "FAIL: $*"; exit 1; }
headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*010b' <<<"$headers" || fail "not PE32"
grep -q '^Subsystem[[:space:]]*00000003' <<<"$headers" || fail "not a console program"
grep -q 'i386' <<<"$(i686-w64-mingw32-objdump -f "$exe")" || fail "not i386"
dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{print $3}' | sort | tr '\n' ' ')
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || fail "imports $dlls"
echo "windows executable: 1 passed, 0 failed"
