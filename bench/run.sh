#!/usr/bin/env bash
# Benchmarks the program against the floor of its contract and prints one
# table. Not a test: figures depend on the machine.
#
#   bench/run.sh [RUNS]       (default 7 runs per figure, median reported)
#
# The floor is bench/replay: it writes the program's own transcript, cut
# where the program waits for keys (one write per step), and reads one key
# byte per step, with nothing formatted or decided.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in strace gcc g++ cmake; do
  command -v "$tool" >/dev/null || { echo "bench needs $tool (apt-get install $tool)"; exit 1; }
done

echo "building the program (Release) and the bench tools..." >&2
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSTEPPER_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
program=$root/build-bench/sudoku-stepper
tools=$root/build-bench/bench

# The large puzzle, and the keys of exactly one complete run of it.
mkdir "$work/large" "$work/small"
"$tools/make_puzzle" 100000 1 > "$work/large/data4_6.txt" 2> "$work/large/made"
cp data4_6.txt "$work/small/"
keys_for() {  # folder: counts the steps with a run that has keys to spare
  (cd "$1" && yes k | head -c 100000000 | "$program" > transcript || true)
  local steps
  steps=$(grep -o 'step: ' "$1/transcript" | wc -l)
  head -c $((steps + 1)) /dev/zero | tr '\0' k > "$1/keys"
  (cd "$1" && "$program" < keys > transcript)  # the reference transcript of a complete run
  echo "$steps"
}
steps=$(keys_for "$work/large")
small_steps=$(keys_for "$work/small")
[ "$steps" -ge 100000 ] || { echo "large puzzle has only $steps steps"; exit 1; }
bytes=$(stat -c %s "$work/large/transcript")
echo "large puzzle: $(cat "$work/large/made"); $steps steps, $bytes bytes of transcript" >&2

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
timed() {  # out command...: wall seconds of one run, keys through a pipe
  (cd "$work/large" && { cat keys || true; } | "$tools/measure" - "$1" "${@:2}") | awk '{print $1}'
}

: > "$work/prog_null"; : > "$work/floor_null"; : > "$work/prog_file"; : > "$work/floor_file"; : > "$work/cat_null"
for _ in $(seq "$runs"); do  # alternated, so both meet the same machine
  timed /dev/null "$program" >> "$work/prog_null"
  timed /dev/null "$tools/replay" transcript >> "$work/floor_null"
  timed "$work/out" "$program" >> "$work/prog_file"
  timed "$work/out" "$tools/replay" transcript >> "$work/floor_file"
  timed /dev/null cat transcript >> "$work/cat_null"
done
prog_null=$(median < "$work/prog_null"); floor_null=$(median < "$work/floor_null")
prog_file=$(median < "$work/prog_file"); floor_file=$(median < "$work/floor_file")
cat_null=$(median < "$work/cat_null")

# Key-to-frame latency in a pseudo-terminal.
"$tools/latency" "$program" "$work/large" 3000 > "$work/latency_us"
p50=$(sort -n "$work/latency_us" | awk '{v[NR]=$1} END{print v[int(NR*0.50)]}')
p99=$(sort -n "$work/latency_us" | awk '{v[NR]=$1} END{print v[int(NR*0.99)]}')

# System calls per step, keys and output on a pipe and a file.
(cd "$work/large" && cat keys | strace -f -c -o "$work/strace" "$program" | cat > /dev/null)
calls() { awk -v name="$1" '$NF==name {print ($4 ~ /^[0-9]+$/) ? $4 : $5}' "$work/strace"; }
writes=$(calls write); reads=$(calls read)
total_calls=$(awk '$NF=="total" {print $4}' "$work/strace")

companion=$root/build-bench/sudoku-puzzle

# The count that check makes, without drawing, beside a plain C count of the
# same search in the same order (bench/plain_count.c): on a search of 25.5 M
# steps and on the empty grid, cut at check's budget. Each is the fastest of
# its counts, the two taken in turn; they must count the same.
budget=$(sed -nE 's/.*stepBudget = ([0-9]+);.*/\1/p' companion/search/counting.h)
mkdir "$work/count"
"$tools/make_puzzle" 25500000 59 > "$work/count/data4_6.txt" 2> /dev/null  # 25,553,060 steps
echo 0 > "$work/count/empty.txt"
rate_of() { sed -E 's/.* ([0-9.]+) M steps\/s$/\1/'; }
fastest() { sort -n | tail -1; }
count_pair() {  # file budget: "rate plain_rate steps", in M steps a second
  : > "$work/ours"; : > "$work/plain"
  local ours plain
  for _ in $(seq "$runs"); do
    ours=$("$tools/count_rate" "$1" "$2" 3); plain=$("$tools/plain_count" "$1" "$2" 3)
    [ "${ours%%;*}" = "${plain%%;*}" ] || { echo "the counts differ: $ours / $plain" >&2; exit 1; }
    echo "$ours" | rate_of >> "$work/ours"; echo "$plain" | rate_of >> "$work/plain"
  done
  echo "$(fastest < "$work/ours") $(fastest < "$work/plain") $(echo "$ours" | awk '{print $2}')"
}
read -r count_big plain_big steps_big <<< "$(count_pair "$work/count/data4_6.txt" 1000000000)"
read -r count_empty plain_empty _ <<< "$(count_pair "$work/count/empty.txt" "$budget")"
# check itself on the empty grid: the whole budget, as a person waits for it.
: > "$work/check_empty"
for _ in $(seq "$runs"); do
  "$tools/measure" /dev/null /dev/null "$root/build-bench/sudoku-puzzle" check "$work/count/empty.txt" 2> /dev/null \
    | awk '{print $1}' >> "$work/check_empty"
done
check_empty=$(median < "$work/check_empty")

# survey on one worker and on every core: a collection of 24 puzzles of some
# millions of steps each, one grid a line; the rows must be the same.
as_grid_line() {  # puzzle file -> its 81 cells on a line
  awk -F, 'NR > 1 {cell[$1 * 9 + $2] = $3} END {for (i = 0; i < 81; ++i) printf "%s", (i in cell) ? cell[i] : "."; print ""}' "$1"
}
for seed in $(seq 1 24); do
  "$tools/make_puzzle" 3000000 "$seed" > "$work/count/made.txt" 2> /dev/null
  as_grid_line "$work/count/made.txt"
done > "$work/count/collection.txt"
cores=$(nproc)
: > "$work/survey_one"; : > "$work/survey_all"
for _ in $(seq "$runs"); do
  "$tools/measure" /dev/null "$work/survey_one.out" "$companion" survey -j 1 "$work/count/collection.txt" \
    | awk '{print $1}' >> "$work/survey_one"
  "$tools/measure" /dev/null "$work/survey_all.out" "$companion" survey "$work/count/collection.txt" \
    | awk '{print $1}' >> "$work/survey_all"
done
cmp -s "$work/survey_one.out" "$work/survey_all.out" || { echo "survey's rows differ between -j 1 and -j $cores" >&2; exit 1; }
survey_one=$(median < "$work/survey_one"); survey_all=$(median < "$work/survey_all")

# Heap allocations: the same for a small and a large run means none per step.
allocs() {
  (cd "$1" && ALLOC_COUNT_FILE="$work/allocs" LD_PRELOAD="$tools/alloc_count.so" "$program" < keys > /dev/null)
  cat "$work/allocs"
}
allocs_small=$(allocs "$work/small"); allocs_large=$(allocs "$work/large")
rss=$(cd "$work/large" && "$tools/measure" keys /dev/null "$program" | awk '{print $2}')

# watch in a pseudo-terminal: its jumps and its play, on the large puzzle
# and on a search stopped at the budget (the empty grid never ends).
mkdir "$work/endless" && echo 0 > "$work/endless/data4_6.txt"
"$tools/watch_latency" "$companion" "$work/large" "$runs" > "$work/watch_large"
"$tools/watch_latency" "$companion" "$work/endless" "$runs" > "$work/watch_budget"
watch_ms() { awk -v n="$1" '$1==n {print $2 " ms / " $3 " ms"}' "$2"; }
watch_play() { awk -v n="$1" '$1==n {print $2 " / " $3}' "$2"; }
watch_figure() { awk -v n="$1" '$1==n {print $2}' "$2"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
per_step() { awk -v a="$1" -v b="$steps" 'BEGIN{printf "%.4f", a/b}'; }
cat <<TABLE

| figure | value |
|---|---|
| steps (large puzzle) | $steps |
| bytes per step | $((bytes / steps)) |
| steps per second, output to /dev/null | $(awk -v s="$steps" -v t="$prog_null" 'BEGIN{printf "%.0f", s/t}') |
| run time to /dev/null: program / floor | ${prog_null}s / ${floor_null}s = $(ratio "$prog_null" "$floor_null") |
| run time to a file: program / floor | ${prog_file}s / ${floor_file}s = $(ratio "$prog_file" "$floor_file") |
| program / cat of the transcript (to /dev/null) | $(ratio "$prog_null" "$cat_null") |
| key-to-frame latency in a pty, p50 / p99 | ${p50} µs / ${p99} µs |
| write calls per step (pipes) | $(per_step "$writes") |
| read calls per step (pipes) | $(per_step "$reads") |
| system calls per step, all kinds | $(per_step "$total_calls") |
| check's count, a search of $steps_big steps: M steps a second / plain C count / time ratio | ${count_big} M / ${plain_big} M / $(ratio "$plain_big" "$count_big") |
| check's count, the empty grid cut at the budget ($budget steps): the same | ${count_empty} M / ${plain_empty} M / $(ratio "$plain_empty" "$count_empty") |
| check on the empty grid, the whole budget, median wall time | ${check_empty} s |
| survey of 24 puzzles ($(awk -F, 'NR > 1 {s += $3} END {print s}' <("$companion" survey --csv -j 1 "$work/count/collection.txt")) steps in all): -j 1 / every core ($cores) / speed-up | ${survey_one} s / ${survey_all} s / $(ratio "$survey_one" "$survey_all") |
| heap allocations, small ($small_steps steps) / large ($steps steps) | $allocs_small / $allocs_large |
| peak RSS (large run) | ${rss} KiB |
| watch, large puzzle: End, median / max | $(watch_ms end "$work/watch_large") |
| watch, large puzzle: g to a step in the second half, median / max | $(watch_ms g "$work/watch_large") |
| watch, large puzzle: one step back from there, median / max | $(watch_ms back "$work/watch_large") |
| watch, stopped at the budget: first End (walks $(watch_figure last-step "$work/watch_budget") steps, showing how far) | $(awk '$1=="first-end" {printf "%.2f s", $2 / 1000}' "$work/watch_budget") |
| watch, stopped at the budget: End, median / max | $(watch_ms end "$work/watch_budget") |
| watch, stopped at the budget: g to a step in the second half, median / max | $(watch_ms g "$work/watch_budget") |
| watch, stopped at the budget: one step back from there, median / max | $(watch_ms back "$work/watch_budget") |
| watch playing as fast as the terminal takes (large puzzle), steps / frames a second | $(watch_play play-fastest "$work/watch_large") |
| watch playing at 1000 steps a second (large puzzle), steps / frames a second | $(watch_play play-1000 "$work/watch_large") |
| watch peak RSS, large puzzle / stopped at the budget | $(watch_figure peak-rss "$work/watch_large") KiB / $(watch_figure peak-rss "$work/watch_budget") KiB |
TABLE
