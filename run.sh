#!/usr/bin/env bash
# Sets up, builds, and starts the suite from its program folder.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/setup.sh"
build_folder "$root/build"
exec "$root/build/dist/Serventa2/Quintara_Serventa" "$@"
