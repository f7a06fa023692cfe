#!/usr/bin/env bash
# Fails when a C or C++ source that git tracks differs from what clang-format
# makes of it with the committed .clang-format, and names the files to fix.
# Only tracked files count, so build trees and scratch files never fail it.
# Usage: check_format.sh <clang-format> <source root>
set -euo pipefail
clang_format=$1
root=$2
cd "$root"
# A checkout owned by another user (as on some CI machines) is still read.
git() { command git -c safe.directory="$PWD" "$@"; }
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "$root is not a git checkout: the format check needs git's list of tracked files" >&2
  exit 1
fi

# A tracked file deleted in the worktree is not there to format.
files=()
while IFS= read -r -d '' f; do
  [[ -f $f ]] && files+=("$f")
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp')
((${#files[@]})) || { echo "no C or C++ sources tracked"; exit 0; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "$(nproc)" "$clang_format" --style=file --dry-run --Werror >"$out" 2>&1 || status=$?
if ((status == 0)); then
  echo "${#files[@]} files formatted ($("$clang_format" --version))"
  exit 0
fi
bad=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$out" | sort -u)
if [[ -z $bad ]]; then
  # Not a formatting difference: clang-format itself failed.
  cat "$out" >&2
  exit 1
fi
echo "Not formatted with .clang-format ($("$clang_format" --version)):"
echo "$bad" | sed 's/^/  /'
echo "Fix with: clang-format -i$(echo "$bad" | tr '\n' ' ' | sed 's/^/ /;s/ $//')"
exit 1
