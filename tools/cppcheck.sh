#!/usr/bin/env bash
# Static checks of every source: faults a compiler lets through (iterators of two different
# containers, references to temporaries, dangling captures...). Any finding fails the run; a
# false positive is suppressed in tools/cppcheck-suppressions.txt with its reason, or inline.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cppcheck -j "$(nproc)" --quiet --error-exitcode=1 --std=c++20 --library=qt \
  --enable=warning,performance,portability --inline-suppr \
  --suppressions-list=tools/cppcheck-suppressions.txt -I src src tests bench
