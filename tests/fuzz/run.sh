#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (make fuzz): run.sh BUILD SECONDS PARALLEL [TARGET...]
# (a target by its name, such as "picture", or its program, "picture_fuzz"; all when none given).
# Each target starts from its kept corpus (tests/fuzz/corpus/<name>) and grows a working corpus
# in BUILD/fuzz/<name>; findings are written there as crash-*, leak-*, oom-* or timeout-*.
# Prints one line per target (edges covered, executions, findings) and fails on any finding.
set -euo pipefail

build=${1:?usage: run.sh BUILD SECONDS PARALLEL [TARGET...]}
seconds=${2:-60}
parallel=${3:-4}
shift 3 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
work="$build/fuzz"
mkdir -p "$work"

targets=()
for target in "$@"; do targets+=("${target%_fuzz}_fuzz"); done  # "picture" or "picture_fuzz"
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/*_fuzz; do targets+=("$(basename "$program")"); done
fi

run_one() {
  local target=$1 seconds=$2 here=$3 work=$4 build=$5
  local name=${target%_fuzz}
  local dir="$work/$name"
  mkdir -p "$dir/corpus"
  local seeds=()
  [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
  (cd "$dir" && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2560 -malloc_limit_mb=2048 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$dir/" corpus "${seeds[@]}" >"$dir/log" 2>&1) || true
}
export -f run_one

printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$here" "$(cd "$work" && pwd)" "$(cd "$build" && pwd)"

failed=0
printf '%-16s %8s %8s %12s %8s  %s\n' target edges features executions corpus findings
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  dir="$work/$name"
  status=$(grep -E '^#[0-9]+' "$dir/log" | tail -1 || true)
  edges=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
  features=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$status")
  execs=$(sed -nE 's/^stat::number_of_executed_units: ([0-9]+)/\1/p' "$dir/log" | tail -1)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' -o -name 'timeout-*' \) | wc -l)
  printf '%-16s %8s %8s %12s %8s  %s\n' "$name" "${edges:-?}" "${features:-?}" "${execs:-?}" "$corpus" "$findings"
  [ "$findings" -eq 0 ] || failed=1
done
exit $failed
