#!/usr/bin/env bash
# Writes the record's transcripts anew: every case, or the cases named
# (`./tools/record.sh live/p59b/waveform-ab file/seeds/csv-trend.csv`).
# It builds the record runner in the sanitizer build, as CI runs it, then
# runs each case afresh, several at once; `git diff` then shows what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target record_runner
exec ./build/asan/tests/record_runner --write "$@"
