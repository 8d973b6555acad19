#!/usr/bin/env bash
# Builds the screenshot tool and saves window1-page0.png to window1-page3.png,
# one per page of the main window, into the given folder (default:
# build-shots/screenshots), on a virtual X server, in the edition given
# (IT or EN; English by default). With optipng installed, the PNGs are
# optimised losslessly (the README's screenshot is window1-page1.png).
#   bash tools/screenshots.sh [FOLDER] [IT|EN]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-shots/screenshots}")"
cmake -S "$root" -B "$root/build-shots" -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build "$root/build-shots" -j"$(nproc)" --target brisko_screenshots
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$root/build-shots/brisko_screenshots" "$out" "${2:-EN}"
if command -v optipng >/dev/null; then
  optipng -quiet -o7 -strip all "$out"/window1-page*.png
fi
