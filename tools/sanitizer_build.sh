#!/bin/bash
# Configures and builds build-san: the game, its tests and the fuzz targets
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer. It writes
# no data set of its own: its tests read the optimised build's (build/dataset).
# Extra arguments go to the configuration (tools/test.sh passes
# -DOMBREL_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-san -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOMBREL_FUZZ=ON -DOMBREL_BENCH=OFF -DOMBREL_DATA=OFF -DOMBREL_DATA_DIR="$PWD/build/dataset" "$@" > /dev/null
cmake --build build-san -j "${OMBREL_JOBS:-$(nproc)}"
