#!/usr/bin/env bash
# The simulated instrument refuses a model, firmware version or rate that it
# cannot be, before it opens a line, with a message and exit status 1: a
# number cut short or wrapped would start another instrument than the one
# asked for, and a version no instrument sends would be read as firmware 0.
# What it takes starts as asked.
# Usage: sim_options_test.sh <zk-instrument-sim>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# refused <text the error must hold>... -- <options>...
refused() {
  local texts=()
  while [[ $1 != -- ]]; do
    texts+=("$1")
    shift
  done
  shift
  local status=0
  timeout 10 "$program" --unpaced "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status -eq 1 ]] || fail "$*: exit status $status"
  [[ ! -s "$work/out" ]] || fail "$*: no line offered: $(cat "$work/out")"
  for text in "${texts[@]}"; do
    grep -qF -- "$text" "$work/err" || fail "$*: the error holds $text: $(cat "$work/err")"
  done
}

for version in "" 7.00 A7.00 V V7. V7.00a "V 7.00"; do
  refused "firmware \"$version\"" "V7.00" -- --firmware "$version"
done
# A P59 runs at 1200 to 19200 baud.
for rate in "" abc 0 -5 +9600 " 9600" 9600x 99999999999 38400 12345; do
  refused "rate \"$rate\"" "P59" "1200, 2400, 4800, 9600, 19200" -- --model 18 --rate "$rate"
done
for model in "" abc 0 9 18x 65554 99999999999; do
  refused "model" "$model" -- --model "$model"
done

# Taken: it starts at the rate asked, and at the model's own without one. It
# is stopped once it has said so, however long a loaded machine takes to
# start it, and killed if the stop is not heard.
for args in "--model 18 --rate 9600:P59 V1.00 at 9600 baud" "--model 24 --rate 57600:P59C V7.01 at 57600 baud" \
  "--model 18:P59 V1.00 at 19200 baud" "--model 8 --firmware V2.10:M42 V2.10 at 19200 baud" \
  "--model 23 --direct-setup-rule:P59B V6.10 at 38400 baud"; do
  options=${args%%:*}
  expected=${args#*:}
  : >"$work/out"
  # shellcheck disable=SC2086 # the options are words
  "$program" --unpaced $options >"$work/out" 2>"$work/err" </dev/null &
  sim=$!
  for _ in $(seq 600); do
    [[ -s "$work/out" ]] && break
    kill -0 "$sim" 2>/dev/null || break
    sleep 0.1
  done
  kill -INT "$sim" 2>/dev/null || true
  status=0
  for _ in $(seq 100); do
    kill -0 "$sim" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$sim" 2>/dev/null && fail "$options: a stop is not heard"
  wait "$sim" || status=$?
  [[ $status -eq 0 ]] || fail "$options: exit status $status: $(cat "$work/err")"
  head -n 1 "$work/out" | grep -qF -- "$expected on /dev/pts/" || fail "$options: starts as $expected: $(cat "$work/out")"
done

exit $((failures > 0))
