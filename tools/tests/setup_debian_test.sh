#!/usr/bin/env bash
# The package set-up against stand-ins for the system's tools: it waits while
# another apt holds the package locks, gives up on other failures, and the
# non-interactive front end reaches apt-get through sudo.
# Usage: setup_debian_test.sh <path of setup-debian.sh>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
# A copy that waits 20 s instead of 600, so that a lock held for ever takes
# five tries here.
script=$work/setup-debian.sh
sed 's/^lock_wait=600$/lock_wait=20/' "$1" >"$script"
grep -q '^lock_wait=20$' "$script" || echo "note: the script sets no lock_wait=600" >&2

# Nothing is installed yet, and the caller is not root.
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 0\n' >"$bin/sleep"
# Like the real sudo, the command runs with a fresh environment.
cat >"$bin/sudo" <<X
#!/bin/sh
exec /usr/bin/env -i PATH="$bin:/usr/bin:/bin" "\$@"
X
# Logs each call with the front end it sees. An update fails while the
# count in "locked" lasts, or always with the text in "broken".
cat >"$bin/apt-get" <<X
#!/usr/bin/env bash
echo "\$* frontend=\${DEBIAN_FRONTEND:-none}" >>"$work/calls"
if [[ " \$* " == *" update "* ]]; then
  if [[ -s "$work/broken" ]]; then cat "$work/broken" >&2; exit 100; fi
  n=\$(cat "$work/locked")
  if ((n > 0)); then
    echo \$((n - 1)) >"$work/locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
  fi
fi
exit 0
X
chmod +x "$bin"/*

failures=0
check() {  # description, then a command that must succeed
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
count() { grep -c -- "$1" "$work/calls" || true; }

run_case() {  # updates that find the lists locked, text of another failure
  echo "$1" >"$work/locked"
  printf '%s' "$2" >"$work/broken"
  : >"$work/calls"
  PATH="$bin:$PATH" bash "$script" >"$work/out" 2>&1
}

# The lists stay locked for three tries: the set-up waits, then installs.
check "waits for the package lists' lock" run_case 3 ""
check "four updates" test "$(count ' update ')" -eq 4
check "one install" test "$(count ' install ')" -eq 1
check "every call waits for the dpkg lock" test "$(count 'DPkg::Lock::Timeout=')" -eq 5
check "the front end passes sudo" test "$(count 'install .*frontend=noninteractive')" -eq 1
check "says why it waits" grep -q "waiting for it" "$work/out"

# Any other failure ends the set-up at once.
if run_case 0 "E: Failed to fetch"; then
  check "another failure fails the set-up" false
fi
check "no second update" test "$(count ' update ')" -eq 1
check "no install" test "$(count ' install ')" -eq 0
check "the failure is shown" grep -q "Failed to fetch" "$work/out"

# A lock that is never let go: it gives up after a bounded wait.
if run_case 100000 ""; then
  check "a lock held for ever fails the set-up" false
fi
check "gives up after its wait" test "$(count ' update ')" -eq 5
check "no install" test "$(count ' install ')" -eq 0

exit $((failures > 0))
