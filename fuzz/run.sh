#!/usr/bin/env bash
# Runs every fuzz program of a clang build (or the ones named) for a number of seconds each and
# prints the executions and the crashes per target. New inputs go to BUILD/fuzz-corpus/<target>
# (seeded from fuzz/corpus/<target>), failing ones to BUILD/fuzz-crashes/<target>/.
# Usage: fuzz/run.sh BUILD SECONDS JOBS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2 jobs=$3
shift 3
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz_*; do
    name=${program##*/fuzz_}
    case $name in replay_*) continue ;; esac
    targets+=("$name")
  done
fi
# The targets write their scratch files often; memory is faster than a disk that syncs.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The targets keep a started game between inputs and start a new one when an input spoils it, which
# the per-input leak check would take for a leak and pay a whole heap scan for; leaks are still
# looked for when each fuzzing process ends.
summary=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target crashes=$build/fuzz-crashes/$target
  mkdir -p "$corpus" "$crashes"
  log=$build/fuzz-$target.log
  echo "== $target: $seconds s, $jobs job(s), log $log"
  "$build/fuzz_$target" "$corpus" "fuzz/corpus/$target" -fork="$jobs" -ignore_crashes=1 \
    -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" -timeout=20 -detect_leaks=0 \
    -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 >"$log" 2>&1 || true
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(find "$crashes" -type f | wc -l)
  summary+=("$(printf '%-24s %14s executions %6s crashes' "$target" "${executions:-0}" "$found")")
done
echo
printf '%s\n' "${summary[@]}"
