#!/usr/bin/env bash
# Builds the program and its libraries (developer build) and starts zkdesk.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
exec ./build/dev/bin/zkdesk "$@"
