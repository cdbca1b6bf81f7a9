#!/usr/bin/env bash
# Installs what is missing, checks the C++ formatting, builds everything and runs every test: the normal build,
# the ASan+UBSan build, the ThreadSanitizer build of the threaded tests, and a run of each fuzz target (60 s each,
# side by side; 30 s on fewer than four cores).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

JOBS=$(nproc)
# Most tests spend their time waiting on sockets, timers, child processes and X servers, not computing: three
# at a time per core finish the suite about three times sooner on a small machine. Their waits are bounded for a
# loaded machine. The fuzz targets compute all the time: one per core.
# Capped at 8 at a time, or one per core when there are more: the web-engine tests start several processes each.
TEST_JOBS=$((JOBS * 3 < 8 ? JOBS * 3 : (JOBS > 8 ? JOBS : 8)))
TEST_JOBS=${PXG_TEST_JOBS:-$TEST_JOBS}
# Each fuzz target runs 60 s, one per core at a time.
FUZZ_SECONDS=60
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Clones in other folders share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1

echo "== format"
# The C++ sources are formatted as .clang-format says (tables that line up by hand are marked off).
git ls-files -- '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
# Nothing changed: configuring and building again must leave ninja nothing to do.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
again=$(cmake --build build -j"$JOBS")
if ! grep -q '^ninja: no work to do' <<<"$again"; then
  echo "test.sh: a second build with nothing changed did work:" >&2
  echo "$again" >&2
  exit 1
fi
bash scripts/run-ctest.sh build "$TEST_JOBS"

# ---- Debian package (made from build/): lintian, hardening, install/run/purge in a Debian 12 root ----
echo "== Debian package"
bash scripts/package-check.sh build
# ---- end of the Debian package ----

echo "== ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPXG_SANITIZE=address -DPXG_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
bash scripts/run-ctest.sh build-asan "$TEST_JOBS" -LE nosan

if grep -rqs 'LABELS.*threads' tests --include=CMakeLists.txt; then
  echo "== TSan (threaded tests)"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPXG_SANITIZE=thread -DPXG_BUILD_BENCH=OFF >/dev/null
  # Only the threaded tests (and what they link) are built here.
  # A test "program.function" (one process per test function) is built as "program"; the environment fixture
  # (pxg_test_env) builds nothing.
  mapfile -t tsan_targets < <(cd build-tsan && ctest -N -L threads | awk '/Test +#[0-9]+:/ {print $3}' \
    | sed 's/\..*//' | grep -vx pxg_test_env | sort -u)
  cmake --build build-tsan -j"$JOBS" --target "${tsan_targets[@]}"
  bash scripts/run-ctest.sh build-tsan "$TEST_JOBS" -L threads
fi

if grep -rqs "pxg_add_fuzzer(fuzz" tests/fuzz; then
  echo "== fuzz targets"
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPXG_BUILD_FUZZ=ON -DPXG_BUILD_TESTS=OFF -DPXG_BUILD_BENCH=OFF \
    -DPXG_FUZZ_SECONDS="${PXG_FUZZ_SECONDS:-$FUZZ_SECONDS}" >/dev/null
  cmake --build build-fuzz -j"$JOBS"
  # The targets run side by side, each for PXG_FUZZ_SECONDS.
  bash scripts/run-ctest.sh build-fuzz "$JOBS" -L fuzz
fi
