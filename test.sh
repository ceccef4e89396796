#!/usr/bin/env bash
# Sets up, checks the sources' format with clang-format and with cppcheck, builds and runs every
# test through CTest; the first build also compiles and links the benchmarks, so that none falls
# behind the code it times, but never runs them. Then builds the suite again with the address
# and undefined-behaviour sanitizers in build-asan/ and runs every test there too. Non-zero when
# anything fails. `./test.sh --fast` skips the sanitizer run; other arguments go to both ctests.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

fast=0
ctest_args=()
for arg in "$@"; do
  if [ "$arg" = --fast ]; then fast=1; else ctest_args+=("$arg"); fi
done

stage_start=$SECONDS
stage_done() {
  echo "== test.sh: $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

source "$root/tools/setup.sh"
stage_done "set-up"
"$root/tools/format-check.sh"
stage_done "format check"
"$root/tools/cppcheck.sh"
stage_done "cppcheck"
build_folder "$root/build" -DSERVENTA_BENCHMARKS=ON
stage_done "build"
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}")
stage_done "tests"

if ((fast)); then
  echo "== test.sh: sanitizer build and tests skipped (--fast)"
  exit 0
fi
# Unoptimised with assertions on (Qt's own included): quicker to compile than optimised
# sanitized code, and an out-of-range index stops the test. The build runs its own tools (the
# shipped files' generators), sanitized too and with leak detection on; like the tests, they keep
# the sanitizer runtime off dynamic thread-local blocks (why: tests/CMakeLists.txt).
ASAN_OPTIONS=intercept_tls_get_addr=0 build_folder "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DSERVENTA_SANITIZE=ON
stage_done "sanitizer build"
cd "$root/build-asan"
ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
