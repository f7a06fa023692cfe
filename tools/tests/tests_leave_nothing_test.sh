#!/usr/bin/env bash
# Test programs write only into folders they make and remove: run with a
# home and a temporary folder of their own, and a runtime folder that is
# set but empty (as in many a service's environment), they leave both
# empty.
# Usage: tests_leave_nothing_test.sh <program> <argument> [<program> <argument>]...
# (for a test program, the argument is its --gtest_filter=...)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
while [[ $# -ge 2 ]]; do
  program=$1 argument=$2
  shift 2
  rm -rf "$work/home" "$work/tmp"
  mkdir "$work/home" "$work/tmp"
  env -u XDG_CONFIG_HOME XDG_RUNTIME_DIR= HOME="$work/home" TMPDIR="$work/tmp" \
    "$program" "$argument" >"$work/out" 2>&1 || {
    echo "FAILED: $(basename "$program") $argument did not pass" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  }
  left=$(cd "$work" && find home tmp -mindepth 1 -maxdepth 2)
  if [[ -n "$left" ]]; then
    echo "FAILED: $(basename "$program") $argument left behind:" $left >&2
    failures=$((failures + 1))
  fi
done

exit $((failures > 0))
