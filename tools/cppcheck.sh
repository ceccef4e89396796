#!/usr/bin/env bash
# Static checks of every source: faults a compiler lets through (iterators of two different
# containers, references to temporaries, dangling captures...). Any finding fails the run; a
# false positive is suppressed in tools/cppcheck-suppressions.txt with its reason, or inline.
#
# A run that finds nothing leaves the sources' checksums in build/cppcheck; the next run checks
# only the sources that changed since, with every source that includes a changed header, directly
# or through another header. A change of the checker's own settings, or a run without that record,
# checks everything. `tools/cppcheck.sh --all` checks everything whatever changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

record=build/cppcheck/clean-run.sha1
mkdir -p build/cppcheck
current="$(mktemp)"
trap 'rm -f "$current"' EXIT
{
  sha1sum tools/cppcheck.sh tools/cppcheck-suppressions.txt
  find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 sha1sum
} >"$current"

settings_changed() {
  [ ! -f "$record" ] || [ "$1" = --all ] ||
    ! diff -q <(head -n 2 "$record") <(head -n 2 "$current") >/dev/null
}

# The sources and headers that are new or changed since the last clean run.
changed_files() {
  comm -13 <(sort "$record") <(sort "$current") | awk '{print $2}'
}

# Every source that includes one of the headers given, directly or through other headers.
includers_of() {
  local -A seen=()
  local queue=("$@") header name file
  while ((${#queue[@]})); do
    header="${queue[0]}"
    queue=("${queue[@]:1}")
    name="$(basename "$header")"
    [ -z "${seen[$name]:-}" ] || continue
    seen[$name]=1
    while IFS= read -r file; do
      case "$file" in
        *.h) queue+=("$file") ;;
        *) echo "$file" ;;
      esac
    done < <(grep -rlE --include='*.cpp' --include='*.h' "#include \"([^\"]*/)?${name//./\\.}\"" src tests bench || true)
  done
}

if settings_changed "${1:-}"; then
  targets=(src tests bench)
else
  mapfile -t changed < <(changed_files)
  headers=()
  sources=()
  for file in "${changed[@]}"; do
    case "$file" in
      *.h) headers+=("$file") ;;
      *) sources+=("$file") ;;
    esac
  done
  mapfile -t targets < <({
    ((${#sources[@]} == 0)) || printf '%s\n' "${sources[@]}"
    ((${#headers[@]} == 0)) || includers_of "${headers[@]}"
  } | sort -u)
  if ((${#targets[@]} == 0)); then
    echo "cppcheck: no source changed since its last clean run"
    exit 0
  fi
  echo "cppcheck: ${#targets[@]} sources changed since its last clean run, or include a header that did"
fi

cppcheck -j "$(nproc)" --quiet --error-exitcode=1 --std=c++20 --library=qt \
  --enable=warning,performance,portability --inline-suppr \
  --suppressions-list=tools/cppcheck-suppressions.txt -I src "${targets[@]}"
cp "$current" "$record"
