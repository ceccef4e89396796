#!/usr/bin/env bash
# Sets up, builds, and runs every test through CTest; non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/setup.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
