#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, then runs each one over its seed
# corpus (fuzz/corpus/<name>/) for a bounded time. Any crash, sanitizer report
# or broken check fails the script; the input that caused it is kept in
# build-fuzz/artifacts/. The seed corpus itself is never written to.
#   bash tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISKO_WERROR=ON
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts

for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  echo "== fuzz_$name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/artifacts/$name-" -print_final_stats=1 "$work" "$corpus"
  rm -rf "$work"
  trap - EXIT
done
