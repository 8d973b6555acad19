#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format
# says, naming the file and line (clang-format 14, from tools/setup.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 20 clang-format-14 --dry-run -Werror; then
  echo "check_style: the files above are not laid out as .clang-format says; clang-format-14 -i FILE lays one out" >&2
  exit 1
fi
echo "check_style: every file is laid out as .clang-format says"
