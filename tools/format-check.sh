#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from what clang-format makes of it with the
# root .clang-format. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
if ! report=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run -Werror 2>&1); then
  echo "Not formatted with clang-format:" >&2
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error.*/\1/p' <<<"$report" | sort -u | sed 's/^/  /' >&2
  exit 1
fi
