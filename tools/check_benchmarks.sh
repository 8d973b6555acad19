#!/usr/bin/env bash
# Runs every benchmark of a build for two rounds (BRISKO_BENCH_CHECK), to see
# that each still runs: a crash, a failed check inside a benchmark or a build
# without benchmarks fails the script. The timings mean nothing here.
#   bash tools/check_benchmarks.sh [build folder, default build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

checked=0
for program in "$build"/bench/bench_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  echo "== $(basename "$program")"
  if ! output="$(BRISKO_BENCH_CHECK=1 "$program" --benchmark_min_time=0 2>&1)"; then
    printf '%s\n' "$output"
    echo "$(basename "$program") failed" >&2
    exit 1
  fi
  if grep -q 'ERROR OCCURRED' <<<"$output"; then
    printf '%s\n' "$output"
    echo "a benchmark of $(basename "$program") reported an error" >&2
    exit 1
  fi
  checked=$((checked + 1))
done
if [ "$checked" -eq 0 ]; then
  echo "no benchmark was built in $build (is Google Benchmark installed? tools/setup.sh test installs it)" >&2
  exit 1
fi
