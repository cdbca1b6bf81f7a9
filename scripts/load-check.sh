#!/usr/bin/env bash
# Runs the test suite of a build folder several times at the test command's parallelism while every core of the
# machine is also kept busy, and says how many runs failed:
#
#   bash scripts/load-check.sh [-n RUNS] [-c CORES] [-d BUILD_DIR] [CTEST ARGS...]
#
# -n RUNS       runs of the suite (default 5)
# -c CORES      run the tests and the load on this many cores only (taskset; default: all)
# -d BUILD_DIR  an already built tree (default build/)
# CTEST ARGS    passed on to ctest, e.g. -R 'viewer|menu' or -L x11
#
# The load is one busy loop per core used, at the lowest priority, so the tests still get their share but every
# wait they make meets a machine with no idle core. Each run's output is kept in BUILD_DIR/load-check/.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=5 cores= dir=build
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    -c) cores=$2; shift 2 ;;
    -d) dir=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ -f "$dir/CTestTestfile.cmake" ] || { echo "load-check: $dir is not a built tree (bash scripts/build.sh)" >&2; exit 2; }

pin=()
ncores=$(nproc)
if [ -n "$cores" ]; then
  all=$(nproc --all)
  [ "$cores" -ge 1 ] && [ "$cores" -le "$all" ] || { echo "load-check: -c takes 1 to $all" >&2; exit 2; }
  pin=(taskset -c "0-$((cores - 1))")
  ncores=$cores
fi
# The test command's parallelism for this many cores (scripts/test.sh).
jobs=$((ncores * 3 < 8 ? ncores * 3 : (ncores > 8 ? ncores : 8)))
jobs=${PXG_TEST_JOBS:-$jobs}

load=()
stop_load() {
  for p in "${load[@]}"; do kill "$p" 2>/dev/null; done
  wait "${load[@]}" 2>/dev/null
}
trap stop_load EXIT
trap 'exit 143' INT TERM
for _ in $(seq "$ncores"); do
  "${pin[@]}" nice -n 19 sh -c 'while :; do :; done' &
  load+=($!)
done

logs="$dir/load-check"
mkdir -p "$logs"
failed=0
for run in $(seq "$runs"); do
  log="$logs/run-$run.txt"
  echo "== run $run of $runs: ctest -j$jobs on ${ncores} busy cores $*"
  start=$(date +%s)
  if "${pin[@]}" bash scripts/run-ctest.sh "$dir" "$jobs" "$@" > "$log" 2>&1; then
    echo "   passed in $(( $(date +%s) - start )) s ($(grep -m1 'tests passed' "$log"))"
  else
    failed=$((failed + 1))
    echo "   FAILED in $(( $(date +%s) - start )) s; output in $log:"
    sed -n '/The following tests FAILED/,$p' "$log" | sed 's/^/   /'
  fi
done
echo "load-check: $failed of $runs runs failed"
[ "$failed" = 0 ]
