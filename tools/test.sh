#!/usr/bin/env bash
# Builds everything in the sanitizer build (warnings are errors) and runs every
# test headless; then builds the fuzz targets with clang and libFuzzer and
# runs each once over its seeds. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
# Each test gives the program the bus it means it to have (a private one, or
# an address where nobody answers); the run has a bus of its own all the
# same, so that nothing a test leaves unset reaches the desktop's.
# The record's live cases spend most of their time waiting for the
# simulated line (a third of a core each, under the sanitizers), so they run
# two to a core once the rest has run; both runs are reported before a
# failure of either ends the script.
status=0
dbus-run-session -- ctest --preset asan -j "$(nproc)" --label-exclude '^live$' || status=$?
dbus-run-session -- ctest --preset asan -j "$((2 * $(nproc)))" --label-regex '^live$' || status=$?
if [ "$status" -ne 0 ]; then exit "$status"; fi
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
