#!/usr/bin/env bash
# Installs what is needed, builds Quiltar with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer (the benchmarks too) and runs every test, window and LibreOffice
# tests included.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/dependances.sh
# A sanitizer's first report ends the program that made it (tests are also run while building,
# to list them); leaks are reported when it ends.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
# Line tables are all the sanitizers' reports need, at a fraction of the full debug information.
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQUILTAR_WERROR=ON \
    -DQUILTAR_BENCH=ON -DQUILTAR_SANITIZE=ON
cmake --build build-tests
QT_QPA_PLATFORM=offscreen ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
