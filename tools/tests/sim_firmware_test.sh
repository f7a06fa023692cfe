#!/usr/bin/env bash
# The simulated instrument refuses a firmware version that no instrument
# sends, before it opens a line: the program would read it as firmware 0.
# Usage: sim_firmware_test.sh <zk-instrument-sim>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

for version in 7.00 A7.00 V V7. V7.00a "V 7.00"; do
  status=0
  timeout 10 "$program" --unpaced --firmware "$version" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status -eq 1 ]] || fail "\"$version\": exit status $status"
  [[ ! -s "$work/out" ]] || fail "\"$version\": no line offered: $(cat "$work/out")"
  grep -qF -- "firmware \"$version\"" "$work/err" || fail "\"$version\": the error names it: $(cat "$work/err")"
  grep -qF -- "V7.00" "$work/err" || fail "\"$version\": the error shows the form: $(cat "$work/err")"
done

exit $((failures > 0))
