#!/bin/bash
# Configures and builds build-san: the game, its tests and the fuzz targets
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer. It writes
# no data set of its own: its tests read the optimised build's (build/data).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-san/build.ninja ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DOMBREL_FUZZ=ON -DOMBREL_BENCH=OFF -DOMBREL_DATA=OFF -DOMBREL_DATA_DIR="$PWD/build/data"
fi
cmake --build build-san -j "$(nproc)"
