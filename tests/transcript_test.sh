#!/usr/bin/env bash
# The program with keys and output on plain files: its transcript must match
# the reviewed one byte for byte, the elapsed seconds aside.
set -euo pipefail
program=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture/data4_6.txt" "$work/"
cd "$work"
mask_seconds() { sed -E 's/found in +[0-9]+\.[0-9] seconds/found in S seconds/' "$1"; }
fail() { echo "FAIL: $*"; exit 1; }

# A complete run: one key a step and one for the prompt.
status=0
"$program" < "$fixture/keys" > out.txt || status=$?
[ "$status" -eq 0 ] || fail "complete run exited $status"
cmp <(mask_seconds "$fixture/transcript.txt") <(mask_seconds out.txt) || fail "transcript differs"

# Three keys take the run to step 3, whose key wait finds none: status 1, and
# the text ends with the board of step 3.
status=0
head -c 3 "$fixture/keys" | "$program" > short.txt || status=$?
[ "$status" -eq 1 ] || fail "end of keys exited $status"
expected_bytes=$(awk 'BEGIN{RS="\nSolution:"} NR==1{printf "%d", length($0); exit}' "$fixture/transcript.txt")
cmp <(head -c "$expected_bytes" "$fixture/transcript.txt") short.txt || fail "short run differs"

# No keys at all while standard input is closed: ends, never hangs.
status=0
timeout 5 "$program" <&- > closed.txt 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "closed input exited $status"

echo "transcript: 3 passed, 0 failed"
