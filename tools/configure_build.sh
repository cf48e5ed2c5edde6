#!/bin/bash
# Configures the optimised build, tools/configure_build.sh [DIR] (build by
# default), for tools/test.sh. From nothing, as in CI, it is the README's Play
# build with compiler warnings as errors. A build that exists already, such as
# the player's, keeps its options: other flags would compile all of it again,
# where the test command should compile only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja
else
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBREL_WERROR=ON
fi
