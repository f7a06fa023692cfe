#!/usr/bin/env bash
# Names each commit after BASE that changes the record's transcripts without
# naming every case it changes in its message; exit status 1 when there is
# one. Run it before a merge to main (docs/CONVENTIONS.md, "The record"):
#
#   ./tools/record-unexplained.sh main        # the commits of this branch
#   ./tools/record-unexplained.sh 5c07339     # every commit since 5c07339
#
# A case is named by its name (`live/p59b/faults/setups/garbled-reply`,
# `file/seeds/cur-chain.cur`), or by a pattern with `*` that covers it, as
# bash matches one (`live/*/endings/*/file-exit`, `file/outside/*`). A merge
# is held to the transcripts it changes against every one of its parents:
# what it brings from one side was named in that side's own commits.
set -euo pipefail
shopt -s extglob
if (($# != 1)); then
  echo "usage: $0 BASE" >&2
  exit 2
fi
base=$1
cd "$(git rev-parse --show-toplevel)"
folder=app/main/tests/record/transcripts

# The cases whose transcript a commit adds, changes or removes.
changed_cases() {
  git diff-tree -r --no-commit-id --name-only --cc "$1" -- "$folder" |
    sed -n "s|^$folder/\(.*\)\.txt\$|\1|p" | sort -u
}

# Whether the message names the case, or holds a pattern that covers it; a
# name is a word of its own (`.../sigterm` is not named by
# `.../sigterm-in-a-pause`).
named() {
  local case=$1 words=$2 word
  while IFS= read -r word; do
    word=${word%%+([.])}
    [[ $word == "$case" ]] && return 0
    # shellcheck disable=SC2053
    [[ $word == *\** && $case == $word ]] && return 0
  done <<<"$words"
  return 1
}

found=0
for commit in $(git rev-list --reverse "$base..HEAD"); do
  cases=$(changed_cases "$commit")
  [[ -n $cases ]] || continue
  words=$(git log -1 --format=%B "$commit" | grep -oE '[A-Za-z0-9_.*/-]+' || true)
  missing=()
  while IFS= read -r case; do
    named "$case" "$words" || missing+=("$case")
  done <<<"$cases"
  ((${#missing[@]})) || continue
  found=1
  echo "$(git log -1 --format='%h %s' "$commit"): changes transcripts its message does not name:"
  printf '  %s\n' "${missing[@]}"
done
exit $found
