#!/usr/bin/env bash
# Runs a build tree's CTest suite and keeps what explains a failure: a failing test's whole output is printed
# (up to 4 MB a test), and every test's output of the run, passed or failed, is kept in
# BUILD_DIR/test-logs/<time>.log (CTest itself keeps only the last run's, in Testing/Temporary/LastTest.log).
#
#   bash scripts/run-ctest.sh BUILD_DIR JOBS [CTEST ARGS...]
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: run-ctest.sh BUILD_DIR JOBS [CTEST ARGS...]" >&2; exit 2; }
dir=$1 jobs=$2
shift 2
[ -f "$dir/CTestTestfile.cmake" ] || { echo "run-ctest: $dir is not a built tree" >&2; exit 2; }

(cd "$dir" && ctest -j"$jobs" --output-on-failure --test-output-size-failed 4194304 "$@")
rc=$?
logs="$dir/test-logs"
mkdir -p "$logs"
kept="$logs/$(date +%Y%m%d-%H%M%S)-$$.log"
if cp "$dir/Testing/Temporary/LastTest.log" "$kept" 2>/dev/null; then
  echo "run-ctest: every test's output of this run is in $kept"
fi
exit "$rc"
