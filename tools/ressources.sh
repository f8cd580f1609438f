#!/usr/bin/env bash
# Builds the picture writer and draws the program's pictures and the dialogs' skin into
# resources/Quiltar (Images/ and Skin/). With --verifier, writes nothing and fails when the
# files in resources/Quiltar are not what the writer draws.
set -euo pipefail
cd "$(dirname "$0")/.."

construction="${QUILTAR_CONSTRUCTION:-build-images}"
cmake -S . -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILTAR_TESTS=OFF >/dev/null
cmake --build "$construction" --target quiltar_ressources
QT_QPA_PLATFORM=offscreen "$construction/tools/ressources/quiltar_ressources" resources/Quiltar "$@"
