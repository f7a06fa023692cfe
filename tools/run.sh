#!/usr/bin/env bash
# Builds the program, its libraries and the simulated instrument (developer
# build) and starts zkdesk.
set -euo pipefail
cd "$(dirname "$0")/.."
# zkdesk is a windowed program. Without a graphical session Qt would only
# abort with advice to reinstall; say what is missing before building.
# QT_QPA_PLATFORM names a session (or none, such as offscreen) explicitly.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "zkdesk needs a display: run it inside a graphical session (X11 or Wayland)." >&2
  echo "Without one, ./tools/test.sh builds everything and runs the tests headless." >&2
  exit 1
fi
./tools/setup-debian.sh
cmake --preset dev
# Only what the program needs to run (zkdesk, the nine libraries beside it,
# its help pages) and the simulated instrument; ./tools/test.sh builds the
# tests.
cmake --build --preset dev -j "$(nproc)" --target zkdesk zk-instrument-sim
exec ./build/dev/bin/zkdesk "$@"
