#!/usr/bin/env bash
# tools/run.sh without a graphical session says the program needs a display
# and stops before building; with one (or a Qt platform named) it goes on,
# building only what the program and the simulated instrument need.
# The script runs in a copy of its folder layout whose set-up, build and
# program are stand-ins. Usage: run_display_test.sh <path of run.sh>
set -euo pipefail
run=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/tools" "$work/repo/build/dev/bin" "$work/bin"
cp "$run" "$work/repo/tools/run.sh"
printf '#!/bin/sh\necho setup >>"%s/steps"\n' "$work" >"$work/repo/tools/setup-debian.sh"
printf '#!/bin/sh\necho cmake >>"%s/steps"\necho "$*" >>"%s/cmake"\n' "$work" "$work" >"$work/bin/cmake"
printf '#!/bin/sh\necho started >>"%s/steps"\n' "$work" >"$work/repo/build/dev/bin/zkdesk"
chmod +x "$work/repo/tools/"*.sh "$work/bin/cmake" "$work/repo/build/dev/bin/zkdesk"

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}
launch() {  # environment assignments for env
  : >"$work/steps"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" "$@" \
    bash "$work/repo/tools/run.sh" >"$work/out" 2>&1
}

if launch; then fail "no display: a non-zero exit"; fi
grep -q "needs a display" "$work/out" || fail "no display: says so"
grep -q "X11 or Wayland" "$work/out" || fail "no display: names what it needs"
[[ ! -s "$work/steps" ]] || fail "no display: nothing built or started"

for session in DISPLAY=:5 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
  launch "$session" || fail "$session: exit 0"
  [[ "$(tr '\n' ' ' <"$work/steps")" == "setup cmake cmake started " ]] || fail "$session: built and started"
done

# The build asks for the program and the simulated instrument only, not for
# every test program before the first window.
build=$(sed -n 2p "$work/cmake")
[[ " $build " == *" --target "* && " $build " == *" zkdesk "* && " $build " == *" zk-instrument-sim "* ]] ||
  fail "builds only zkdesk and zk-instrument-sim: $build"

exit $((failures > 0))
