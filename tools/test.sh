#!/bin/bash
# Builds everything and runs every test: the unit and end-to-end tests, in the
# optimised build and under the sanitizers, then each fuzz target for a few
# seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The include direction first: it needs no build and names the file and line.
python3 tools/check_includes.py

cmake -S . -B build -G Ninja
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
bash tools/sdl_smoke.sh

# The same tests and replays built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report stops its program and fails its test.
# The build also holds the fuzz targets, each run for a few seconds.
bash tools/sanitizer_build.sh
ctest --test-dir build-san --output-on-failure -j "$jobs" --timeout 600
OMBREL_FUZZ_CORPUS="$PWD/build-san/corpus" bash tools/fuzz.sh all 5
