#!/bin/bash
# Builds everything and runs every test: the unit and end-to-end tests, then
# each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -G Ninja
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
bash tools/sdl_smoke.sh

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOMBREL_FUZZ=ON -DOMBREL_BENCH=OFF -DOMBREL_TESTS=OFF -DOMBREL_DATA=OFF
cmake --build build-fuzz -j "$jobs"
mkdir -p build-fuzz/corpus
fuzzed=0
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Seeds: fuzz/<target>.seeds lists globs of files of the data set (../ reaches
  # the rest of the build, e.g. the saves the replays write).
  seeds="fuzz/${name#fuzz_}.seeds"
  if [ -f "$seeds" ]; then
    for pattern in $(cat "$seeds"); do
      for file in build/data/$pattern; do if [ -f "$file" ]; then cp "$file" "$corpus/"; fi; done
    done
  fi
  # Inputs up to 1,000,000 bytes; fuzz/<target>.max_len raises it for larger files.
  max_len=1000000
  if [ -f "fuzz/${name#fuzz_}.max_len" ]; then max_len=$(cat "fuzz/${name#fuzz_}.max_len"); fi
  "$target" -max_total_time=5 -rss_limit_mb=2048 -max_len="$max_len" "$corpus" 2>"build-fuzz/$name.log" \
    || { tail -40 "build-fuzz/$name.log"; exit 1; }
  fuzzed=$((fuzzed + 1))
done
echo "fuzzing: $fuzzed targets ran clean"
