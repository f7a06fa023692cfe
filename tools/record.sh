#!/usr/bin/env bash
# Writes the record's transcripts anew: every case, or the cases named
# (`./tools/record.sh live/p59b/waveform-ab file/seeds/csv-trend.csv`).
# It builds the record runner in the sanitizer build, as CI runs it, then
# runs each case afresh, several at once, and names each transcript that
# changed; `git diff` then shows how.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target record_runner
# The transcripts are written with the sanitizer's own fill of new memory
# and compared with another (the test preset's malloc_fill_byte=0): a line
# that shows memory nobody wrote differs between the two and fails.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_fill_byte=190"
exec ./build/asan/tests/record_runner --write "$@"
