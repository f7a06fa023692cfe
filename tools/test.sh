#!/usr/bin/env bash
# Builds everything in the sanitizer build (warnings are errors) and runs every
# test headless; then builds the fuzz targets with clang and libFuzzer and
# runs each once over its seeds. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
# The automation tests need a session bus of their own.
dbus-run-session -- ctest --preset asan -j "$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
