#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing, and defines
# build_folder. Sourced by run.sh and test.sh.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld ccache pkg-config sqlite3 libsqlite3-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev qt6-translations-l10n
  libqt6opengl6-dev libgl-dev fonts-dejavu-core xvfb xauth x11-utils openbox libxlsxwriter-dev libminizip-dev poppler-utils libssl-dev cppcheck clang-format
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# build_folder <folder> [-DOPTION=VALUE ...] [--target TARGET ...]: configures (again, so the
# options always hold) and builds one build folder of the clone, every target or those named.
# Warnings are errors in every build made here.
build_folder() {
  local folder="$1"
  shift
  local options=()
  while (($#)) && [ "$1" != --target ]; do
    options+=("$1")
    shift
  done
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSERVENTA_WERROR=ON \
    "${options[@]}" >/dev/null
  cmake --build "$folder" "$@"
}
