#!/usr/bin/env bash
# Runs a command inside a D-Bus session bus of its own with an unlocked
# gnome-keyring (a real Secret Service), in a temporary home, so tests reach a
# credential store without ever touching the user's own. Both daemons are
# stopped by their process ids when the command ends. Exits 77 (ctest's
# "skipped") when a daemon is not installed.
#   with_private_keyring.sh <program> [arguments...]
set -euo pipefail

for program in dbus-daemon gnome-keyring-daemon gdbus; do
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "SKIPPED: $program is not installed (tools/setup.sh installs it)" >&2
    exit 77
  fi
done

home=$(mktemp -d)
bus_pid=""
keyring_pid=""
stop_daemons() {
  # A test may have stopped the keyring to play a store that never answers.
  if [ -n "$keyring_pid" ]; then kill -CONT "$keyring_pid" 2>/dev/null || true; fi
  if [ -n "$keyring_pid" ]; then kill "$keyring_pid" 2>/dev/null || true; fi
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
  if [ -n "$keyring_pid" ]; then wait "$keyring_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap stop_daemons EXIT

# Nothing of the user's session leaks in: its home, its runtime folder, its
# desktop (which would pick another store) or its bus.
export HOME="$home"
export XDG_RUNTIME_DIR="$home/runtime"
export XDG_DATA_HOME="$home/data"
export XDG_CONFIG_HOME="$home/config"
export XDG_CACHE_HOME="$home/cache"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION KDE_SESSION_VERSION \
      GNOME_KEYRING_CONTROL DBUS_SESSION_BUS_ADDRESS

# The bus forks once it listens, after printing its address and process id.
dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --fork --print-address=3 --print-pid=4 \
  3>"$home/bus-address" 4>"$home/bus-pid"
bus_pid=$(head -n 1 "$home/bus-pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/bus-address")
export DBUS_SESSION_BUS_ADDRESS

. "$(dirname "$0")/private_keyring.sh"
start_private_keyring "$home"
status=0
"$@" || status=$?
exit "$status"
