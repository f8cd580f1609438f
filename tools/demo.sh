#!/usr/bin/env bash
# Installs what is needed, builds Quiltar, writes the demo Kalvo installation into
# build/kalvo-demo with Quiltar installed in its "Quiltar" folder, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/dependances.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTAR_TESTS=OFF
cmake --build build
rm -rf build/kalvo-demo
cmake --install build --prefix build/kalvo-demo
build/tools/quiltar_demo build/kalvo-demo
build/kalvo-demo/Quiltar/quiltar "$@"
echo "Démonstration prête : $(pwd)/build/kalvo-demo (programme : build/kalvo-demo/Quiltar/quiltar)"
