#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose:
#   bash tools/setup.sh run    what building and running the program need
#   bash tools/setup.sh package  that, plus the tools that build and check
#                              the Debian package (tools/package.sh)
#   bash tools/setup.sh test   all of that, plus the tests' and fuzzers'
#                              toolchain, the checks' tools and the Italian
#                              locale
# Not root: the script names the packages and installs them with sudo.
# QtKeychain reaches the Secret Service through libsecret, which it loads at
# run time. The keyring tests start their own dbus-daemon and
# gnome-keyring-daemon and wait with gdbus; the proxy tests start their own
# tinyproxy, so its system service is left stopped and disabled. The
# accessibility bus test starts Xvfb and at-spi2-core's bus launcher; the
# session bus test runs the program on Xvfb where dbus-launch (dbus-x11)
# could start a bus, and checks that none is.
set -euo pipefail

purpose="${1:-run}"
run_packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev
              qtkeychain-qt6-dev libsecret-1-0 fonts-liberation2 qt6-translations-l10n qt6-wayland)
package_packages=(dpkg-dev file desktop-file-utils appstream lintian)
test_packages=(libgtest-dev libbenchmark-dev fonts-dejavu-core xvfb xauth
               tinyproxy clang libclang-rt-14-dev
               gnome-keyring dbus-daemon libglib2.0-bin locales
               at-spi2-core dbus-x11 python3 clang-format-14 clang-tidy-14)
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|package|test" >&2; exit 2 ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
needs_locale=false
if [ "$purpose" = test ] && ! locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
  needs_locale=true
fi
[ ${#missing[@]} -gt 0 ] || $needs_locale || exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: these Debian packages are missing: ${missing[*]:-(none)}" >&2
    $needs_locale && echo "setup: and the it_IT.UTF-8 locale (tests only)" >&2
    echo "setup: install them as root (apt-get install ...), then run this again." >&2
    exit 1
  fi
  sudo="sudo"
  [ ${#missing[@]} -eq 0 ] || echo "setup: installing these Debian packages with sudo: ${missing[*]}"
  $needs_locale && echo "setup: generating the it_IT.UTF-8 locale with sudo (the tests run under it)"
fi

if [ ${#missing[@]} -gt 0 ]; then
  new_tinyproxy=false
  [[ " ${missing[*]} " == *" tinyproxy "* ]] && new_tinyproxy=true
  # Keep package scripts from starting tinyproxy's service while installing.
  policy=/usr/sbin/policy-rc.d
  own_policy=false
  if $new_tinyproxy && [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=true
    trap '$sudo rm -f "$policy"' EXIT
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if $own_policy; then
    $sudo rm -f "$policy"
    trap - EXIT
  fi
  # Nor start it at the next boot.
  if $new_tinyproxy; then
    if [ -d /run/systemd/system ]; then
      $sudo systemctl disable --now tinyproxy.service >/dev/null 2>&1 || true
    elif command -v update-rc.d >/dev/null; then
      $sudo service tinyproxy stop >/dev/null 2>&1 || true
      $sudo update-rc.d tinyproxy disable >/dev/null 2>&1 || true
    fi
  fi
fi

# Number and date tests run a second time under an Italian locale.
if $needs_locale; then
  $sudo localedef -i it_IT -c -f UTF-8 it_IT.UTF-8
fi
