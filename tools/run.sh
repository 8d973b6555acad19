#!/usr/bin/env bash
# Installs what building and running need (only what is missing), builds,
# and starts Brisko 2008. Arguments go to the program (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRISKO_TESTS=OFF -DBRISKO_BENCH=OFF
cmake --build build -j"$(nproc)" --target brisko2008
exec ./build/brisko2008 "$@"
