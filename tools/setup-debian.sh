#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: only missing packages are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6
  zlib1g-dev libpng-dev
  libgtest-dev googletest libbenchmark-dev
  locales fonts-dejavu-core fonts-liberation2
  xvfb xauth dbus poppler-utils
  # The display tests look at the windows on their X display.
  libxcb1-dev
  # As on a desktop: the bus library can then start a bus for a display, and
  # the tests must hold there too.
  dbus-x11
)

# How long to wait for another apt or dpkg to let go of the package locks, as
# a fresh machine's first automatic updates hold them.
lock_wait=600

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
# sudo drops the caller's environment, so the front end is set behind it.
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get -o "DPkg::Lock::Timeout=$lock_wait")

# apt-get waits for the dpkg lock itself, but an update fails at once when
# the package lists are locked: it is tried again while that is the reason.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
waited=0
until "${apt_get[@]}" update -qq 2>"$errors"; do
  if ! grep -q 'Could not get lock' "$errors" || ((waited >= lock_wait)); then
    cat "$errors" >&2
    exit 1
  fi
  ((waited)) || echo "Another package manager holds the package lists; waiting for it (at most ${lock_wait} s)."
  sleep 5
  waited=$((waited + 5))
done
cat "$errors" >&2
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
