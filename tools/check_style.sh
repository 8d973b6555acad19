#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format
# says, naming the file and line (clang-format 14, from tools/setup.sh test).
# The files are the ones git tracks: outside a git checkout, or where git
# lists none, nothing would be checked, and that fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
list=$(mktemp)
trap 'rm -f "$list"' EXIT
if ! git ls-files -z -- '*.cpp' '*.h' >"$list"; then
  echo "check_style: git could not list the C++ files of $(pwd) (the files checked are the ones a git checkout tracks)" >&2
  exit 1
fi
if [ ! -s "$list" ]; then
  echo "check_style: git lists no C++ files in $(pwd): nothing to check" >&2
  exit 1
fi
if ! xargs -0 -r -P "$(nproc)" -n 20 clang-format-14 --dry-run -Werror <"$list"; then
  echo "check_style: the files above are not laid out as .clang-format says; clang-format-14 -i FILE lays one out" >&2
  exit 1
fi
echo "check_style: every file is laid out as .clang-format says"
