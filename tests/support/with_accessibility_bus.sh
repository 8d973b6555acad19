#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb) with a D-Bus session bus
# of its own and the accessibility bus started on it (at-spi2-core's bus
# launcher), as on a desktop where a screen reader listens: Qt programs on
# the xcb platform then speak AT-SPI on that bus. Everything is stopped by
# its process id when the command ends. Exits 77 (ctest's "skipped") when a
# piece is not installed.
# With --keyring, an unlocked gnome-keyring (a real Secret Service) runs on
# the same session bus, as with_private_keyring.sh starts one, for the tests
# that read a password from a real credential store; without gnome-keyring
# installed, they skip themselves.
#   with_accessibility_bus.sh [--keyring] <program> [arguments...]
set -euo pipefail

keyring=0
if [ "${1:-}" = "--keyring" ]; then
  keyring=1
  shift
fi

skip() {
  echo "SKIPPED: $1 (tools/setup.sh installs it)" >&2
  exit 77
}
for program in dbus-daemon gdbus Xvfb; do
  command -v "$program" >/dev/null 2>&1 || skip "$program is not installed"
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
                 /usr/lib/at-spi2/at-spi-bus-launcher "$(command -v at-spi-bus-launcher || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then
    launcher="$candidate"
    break
  fi
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"

home=$(mktemp -d)
bus_pid=""
launcher_pid=""
x_pid=""
keyring_pid=""
stop_all() {
  # A test may have stopped the keyring to hold the store's answer.
  if [ -n "$keyring_pid" ]; then kill -CONT "$keyring_pid" 2>/dev/null || true; fi
  for pid in "$keyring_pid" "$launcher_pid" "$x_pid" "$bus_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  for pid in "$keyring_pid" "$launcher_pid" "$x_pid"; do
    if [ -n "$pid" ]; then wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$home"
}
trap stop_all EXIT

# Nothing of the user's session leaks in: home, runtime folder, desktop, bus, display.
export HOME="$home"
export XDG_RUNTIME_DIR="$home/runtime"
export XDG_CONFIG_HOME="$home/config"
export XDG_CACHE_HOME="$home/cache"
export XDG_DATA_HOME="$home/data"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS \
      GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION KDE_SESSION_VERSION GNOME_KEYRING_CONTROL

# The bus forks once it listens, after printing its address and process id.
dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --fork --print-address=3 --print-pid=4 \
  3>"$home/bus-address" 4>"$home/bus-pid"
bus_pid=$(head -n 1 "$home/bus-pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# The X server writes its display number once it accepts clients.
mkfifo "$home/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" >"$home/xvfb.log" 2>&1 &
x_pid=$!
if ! read -r -t 30 display <"$home/display"; then
  echo "Xvfb did not start:" >&2
  cat "$home/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"

# The launcher owns org.a11y.Bus and starts the accessibility bus, whose
# registry the bus starts on demand.
"$launcher" --launch-immediately >"$home/launcher.log" 2>&1 &
launcher_pid=$!
if ! gdbus wait --session --timeout 30 org.a11y.Bus; then
  echo "at-spi-bus-launcher did not take org.a11y.Bus on the private bus:" >&2
  cat "$home/launcher.log" >&2
  exit 1
fi

# A real credential store on the same bus, for the tests that refill a
# password from one.
if [ "$keyring" = 1 ] && command -v gnome-keyring-daemon >/dev/null 2>&1; then
  . "$(dirname "$0")/private_keyring.sh"
  start_private_keyring "$home"
fi

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export BRISKO_TEST_ACCESSIBILITY_BUS=1
status=0
"$@" || status=$?
exit "$status"
