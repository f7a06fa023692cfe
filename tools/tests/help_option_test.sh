#!/usr/bin/env bash
# A program asked for --help prints its usage and ends with success, before
# it starts anything: no display is needed and its data folder stays empty.
# Usage: help_option_test.sh <program> <text the usage must contain>...
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ZK_DATA_DIR="$work/data" \
  "$program" --help >"$work/out" 2>"$work/err" </dev/null || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
head -n 1 "$work/out" | grep -q "^usage: $(basename "$program")" || fail "the first line is the usage"
for text in "$@"; do
  grep -qF -- "$text" "$work/out" || fail "the usage names $text"
done
[[ ! -s "$work/err" ]] || fail "nothing on the error output: $(cat "$work/err")"
[[ -z "$(ls -A "$work/data")" ]] || fail "nothing written to the data folder"

cat "$work/out"
exit $((failures > 0))
