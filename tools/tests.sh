#!/usr/bin/env bash
# Installs what is needed, builds Quiltar with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/dependances.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILTAR_WERROR=ON -DQUILTAR_BENCH=ON
cmake --build build-tests
QT_QPA_PLATFORM=offscreen ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
