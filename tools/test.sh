#!/usr/bin/env bash
# Builds everything in the sanitizer build (warnings are errors) and runs every
# test headless. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
# The automation tests need a session bus of their own.
dbus-run-session -- ctest --preset asan -j "$(nproc)"
