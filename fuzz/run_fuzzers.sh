#!/usr/bin/env bash
# Runs every harness of a fuzz build for a while, a few at a time; fails
# when any of them finds a crash, a leak, a hang or a sanitizer report.
#
#   fuzz/run_fuzzers.sh <build-fuzz/fuzz> [seconds] [harness ...]
#
# Inputs that find something new are kept in corpus/<harness>/ of the build
# folder for the next run; findings go to findings/ with the harness's log.
set -uo pipefail
dir=$(cd "$1" && pwd)
seconds=${2:-25}
shift 2 || shift $#
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$dir"/fuzz_*; do [ -x "$f" ] && harnesses+=("$(basename "$f")"); done
fi
parallel=${NELVORA_FUZZ_JOBS:-3}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/findings" "$dir/logs"

run_one() {
  local h=$1
  mkdir -p "$dir/corpus/$h"
  local corpora=("$dir/corpus/$h")
  [ -d "$dir/seeds/$h" ] && corpora+=("$dir/seeds/$h")
  [ -d "$here/seeds/$h" ] && corpora+=("$here/seeds/$h")
  (cd "$dir" && "./$h" "${corpora[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$dir/findings/$h-" >"$dir/logs/$h.log" 2>&1)
  local rc=$?
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/logs/$h.log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$dir/logs/$h.log" | tail -1 | grep -o '[0-9]*$')
  if [ $rc -eq 0 ]; then
    echo "fuzz: $h: ${runs:-0} runs, coverage ${cov:-?}, nothing found"
  else
    echo "fuzz: $h FOUND SOMETHING (exit $rc); log $dir/logs/$h.log:" >&2
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$dir/logs/$h.log" | head -5 >&2
  fi
  return $rc
}

failed=0
pids=()
names=()
for h in "${harnesses[@]}"; do
  run_one "$h" &
  pids+=($!)
  names+=("$h")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed -eq 0 ] || { echo "fuzz: findings in $dir/findings" >&2; exit 1; }
echo "fuzz: ${#harnesses[@]} harnesses, nothing found"
