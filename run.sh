#!/usr/bin/env bash
# Sets up, builds the two programs and their shipped files, and starts the suite from its
# program folder. The tests are the test command's: it builds them in the same build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/setup.sh"
build_folder "$root/build" --target Quintara_Serventa zefira
exec "$root/build/dist/Serventa2/Quintara_Serventa" "$@"
