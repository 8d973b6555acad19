#!/usr/bin/env bash
# Runs clang-tidy 14 over the program's own sources, as they are compiled in
# a build folder (default build-test, which tools/test.sh configures), with
# the checks .clang-tidy enables (bugprone-* but easily-swappable-parameters,
# performance-*, readability-inconsistent-declaration-parameter-name) as
# errors: any finding fails.
#   bash tools/check_tidy.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
[ -f "$build/compile_commands.json" ] || { echo "check_tidy: no $build/compile_commands.json; configure first" >&2; exit 1; }
# The sources of the logic, framework and program libraries; their headers
# come in through .clang-tidy's header filter. Tests, benchmarks and tools
# are left out: they would double the time.
sources="^$(pwd)/(logic|framework|core|main_window|groups_bracket|schedule|statistics|online)/[^/]+\.cpp$"
if ! run-clang-tidy-14 -p "$build" -j"$(nproc)" -quiet "$sources" >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error): ' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || true
  echo "check_tidy: clang-tidy finds the above (whole output: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "check_tidy: clang-tidy finds nothing"
