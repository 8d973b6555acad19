#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and the
# Italian locale the tests run under. QtKeychain reaches the Secret Service
# through libsecret, which it loads at run time; the keyring tests start
# their own dbus-daemon and gnome-keyring-daemon and wait with gdbus. The
# accessibility bus test starts Xvfb and at-spi2-core's bus launcher.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libbenchmark-dev
          fonts-liberation2 fonts-dejavu-core xvfb xauth
          tinyproxy clang libclang-rt-14-dev
          qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon libglib2.0-bin at-spi2-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Number and date tests run a second time under an Italian locale.
if ! locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends locales
  fi
  $sudo localedef -i it_IT -c -f UTF-8 it_IT.UTF-8
fi
