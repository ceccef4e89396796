#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing, and defines
# build_folder. Sourced by run.sh and test.sh.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld ccache pkg-config sqlite3 libsqlite3-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev qt6-translations-l10n
  libqt6opengl6-dev libgl-dev fonts-dejavu-core xvfb xauth x11-utils openbox libxlsxwriter-dev libminizip-dev poppler-utils libssl-dev cppcheck clang-format
)

# One query for the whole list: a package it does not name as installed is missing.
declare -A installed=()
while read -r package status; do
  [ "$status" != "install ok installed" ] || installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [ -n "${installed[$package]:-}" ] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# build_folder <folder> [-DOPTION=VALUE ...] [--target TARGET ...]: configures the build folder
# of the clone when it has not been configured yet or its cache holds other values for the
# options, then builds every target or those named. A change of a CMakeLists.txt needs no
# configure here: the build runs CMake again itself. Warnings are errors in every build made here.
build_folder() {
  local folder="$1"
  shift
  local options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSERVENTA_WERROR=ON)
  while (($#)) && [ "$1" != --target ]; do
    options+=("$1")
    shift
  done
  forget_other_clone "$folder"
  if ! configured_as "$folder" "${options[@]}"; then
    cmake -S "$root" -B "$folder" "${options[@]}" >/dev/null
  fi
  cmake --build "$folder" "$@"
}

# forget_other_clone <folder>: a build folder that came with a moved or copied clone holds a
# CMake cache made for the other place, which CMake refuses to configure over. Its cache goes, so
# that the folder is configured afresh here; the compiler cache makes the rebuild quick.
forget_other_clone() {
  local folder="$1"
  local cache="$folder/CMakeCache.txt"
  [ -f "$cache" ] || return 0
  local made_in made_for
  made_in="$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")"
  made_for="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")"
  if [ "$(realpath -m "$made_in")" != "$(realpath -m "$folder")" ] ||
    [ "$(realpath -m "$made_for")" != "$(realpath -m "$root")" ]; then
    echo "== $folder was configured for $made_for; configuring it afresh for $root"
    rm -rf "$cache" "$folder/CMakeFiles"
  fi
}

# configured_as <folder> OPTION...: the folder was configured from this clone with the generator
# given and, for each -DNAME=VALUE, the last value given for that name. An option it cannot check
# in the cache counts as changed.
configured_as() {
  local folder="$1"
  shift
  local cache="$folder/CMakeCache.txt"
  [ -f "$cache" ] && [ -f "$folder/build.ninja" ] || return 1
  local -A wanted=([CMAKE_HOME_DIRECTORY]="$root")
  local setting
  while (($#)); do
    case "$1" in
      -G) wanted[CMAKE_GENERATOR]="$2"; shift ;;
      -D*=*) setting="${1#-D}"; setting="${setting%%=*}"; wanted[${setting%%:*}]="${1#*=}" ;;
      *) return 1 ;;
    esac
    shift
  done
  local line name
  while IFS= read -r line; do
    name="${line%%:*}"
    if [ "$name" != "$line" ] && [ "${wanted[$name]+set}" ] && [ "${line#*=}" = "${wanted[$name]}" ]; then
      unset "wanted[$name]"
    fi
  done <"$cache"
  ((${#wanted[@]} == 0))
}
