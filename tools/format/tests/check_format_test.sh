#!/usr/bin/env bash
# The format check on a small repository of its own: formatted sources pass,
# a tracked file that differs fails and is named, and files git does not
# track are left alone.
# Usage: check_format_test.sh <clang-format> <check_format.sh> <.clang-format>
set -euo pipefail
clang_format=$1
check=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$3" "$work/.clang-format"
cd "$work"
git init -q .
mkdir -p src/deep
printf 'int f(int a) { return a + 1; }\n' >src/good.cpp
printf '#pragma once\nint g();\n' >src/deep/good.h
git add .clang-format src

failures=0
expect() {  # expect <pass|fail> <what> [text the output must hold]
  local want=$1 what=$2 text=${3:-} got=pass output
  output=$(bash "$check" "$clang_format" "$work" 2>&1) || got=fail
  if [[ $got != "$want" ]] || { [[ -n $text ]] && ! grep -qF -- "$text" <<<"$output"; }; then
    echo "FAIL: $what (wanted $want${text:+ naming \"$text\"}, got $got):"
    echo "$output"
    failures=$((failures + 1))
  fi
}

expect pass "formatted sources"
printf 'int  h( int a ){return a;}\n' >scratch.cpp
expect pass "an untracked file is not checked"
printf 'int  h( int a ){return a;}\n' >src/deep/bad.h
git add src/deep/bad.h
expect fail "a tracked header that differs" "src/deep/bad.h"
git rm -q --cached src/deep/bad.h
rm src/deep/bad.h
printf 'int f(int a) {\n  return a+1;\n}\n' >src/good.cpp
expect fail "a change to a tracked source" "src/good.cpp"
((failures == 0)) && echo "format check: all cases hold"
exit $((failures > 0))
