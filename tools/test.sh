#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to its layer
# (tools/check_includes.py) and that the code is laid out as .clang-format
# says (tools/check_style.sh), builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs clang-tidy over the program's sources
# (tools/check_tidy.sh), every test offscreen and every benchmark for two
# rounds (tools/check_benchmarks.sh), builds the Debian
# package and checks it (tools/package.sh), then runs each fuzz target for a
# minute (BRISKO_FUZZ_SECONDS to change it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
python3 tools/check_includes.py --self-test
python3 tools/check_includes.py
bash tools/check_style.sh
# The "test" preset (CMakePresets.json): build-test, Debug, sanitizers,
# warnings as errors.
cmake --preset test
cmake --build --preset test -j"$(nproc)"
bash tools/check_tidy.sh build-test
export QT_QPA_PLATFORM=offscreen
# LeakSanitizer on, for the programs the tests start too; what the libraries
# below us keep at exit is named in tests/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
(cd build-test && ctest --output-on-failure -j"$(nproc)")
bash tools/check_benchmarks.sh build-test
bash tools/package.sh
bash tools/fuzz.sh "${BRISKO_FUZZ_SECONDS:-60}"
