#!/usr/bin/env bash
# tools/record-unexplained.sh on a small repository of its own: a commit
# that names each transcript it changes passes, by name or by a pattern; one
# that leaves a case out is named with that case; commits that touch no
# transcript and merges that only bring a side's commits are not held.
# Usage: record_unexplained_test.sh <record-unexplained.sh>
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q -b main .
git config user.email test@example.invalid
git config user.name test
folder=app/main/tests/record/transcripts
mkdir -p "$folder/live/p59b/endings/screen" "$folder/live/p59b/endings/setups" "$folder/file/seeds"
commit() {  # commit <message> <file>...
  local message=$1
  shift
  for f in "$@"; do echo "$RANDOM $message" >>"$f"; done
  git add -A
  git commit -q -m "$message"
}
commit "Start" "$folder/file/seeds/a.cur.txt" "$folder/live/p59b/endings/screen/sigterm.txt" README
git tag base

failures=0
expect() {  # expect <pass|fail> <what> [text the output must hold] [text it must not hold]
  local want=$1 what=$2 text=${3:-} absent=${4:-} got=pass output
  output=$(bash "$script" base 2>&1) || got=fail
  if [[ $got != "$want" ]] || { [[ -n $text ]] && ! grep -qF -- "$text" <<<"$output"; } ||
    { [[ -n $absent ]] && grep -qF -- "$absent" <<<"$output"; }; then
    echo "FAIL: $what (wanted $want${text:+ naming \"$text\"}, got $got):"
    echo "$output"
    failures=$((failures + 1))
  fi
}

expect pass "no commits since the base"
commit $'Touch the README only\n\nNo transcript.' README
expect pass "a commit that changes no transcript"
commit $'Change two cases\n\nfile/seeds/a.cur: a line.\nlive/p59b/endings/screen/sigterm: a line.' \
  "$folder/file/seeds/a.cur.txt" "$folder/live/p59b/endings/screen/sigterm.txt"
expect pass "each case named"
commit $'A pattern\n\nlive/p59b/endings/*/sigterm: the same line in each.' \
  "$folder/live/p59b/endings/screen/sigterm.txt" "$folder/live/p59b/endings/setups/sigterm.txt"
expect pass "cases covered by a pattern"
commit $'Leave one out\n\nfile/seeds/a.cur: a line.' \
  "$folder/file/seeds/a.cur.txt" "$folder/live/p59b/endings/setups/sigterm.txt"
expect fail "a changed case the message does not name" "live/p59b/endings/setups/sigterm" "file/seeds/a.cur"
git tag -f base >/dev/null
git checkout -q -b side
commit $'On a side\n\nlive/p59b/endings/screen/sigterm: a line.' "$folder/live/p59b/endings/screen/sigterm.txt"
git checkout -q main
commit $'On main\n\nNo transcript.' README
git merge -q --no-edit side
expect pass "a merge that only brings a side's named commits"

((failures == 0)) && echo "record-unexplained: all cases hold"
exit $((failures > 0))
