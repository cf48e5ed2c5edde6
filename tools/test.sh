#!/bin/bash
# Builds everything and runs every test: the unit and end-to-end tests, in the
# optimised build and under the sanitizers, then each fuzz target for a few
# seconds. Every step runs, whatever failed before it (a step that needs a
# build that failed is reported as not run); the summary at the end lists each
# step's result, and the script fails when any step did. The sanitizer build
# treats a compiler warning as an error, and so does the optimised build when
# this script configures it from nothing, as in CI; an optimised build that
# exists already, such as the README's Play build, keeps its options so that
# only what changed compiles (tools/configure_build.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

results=()
failed=0
# step NAME COMMAND...: runs the command, reports it and keeps its result.
step() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  if "$@"; then
    results+=("passed  $name ($((SECONDS - start)) s)")
    return 0
  fi
  results+=("FAILED  $name ($((SECONDS - start)) s)")
  failed=1
  return 1
}
# skip NAME WHY: a step that cannot run.
skip() {
  results+=("not run $1 ($2)")
  failed=1
}

build_optimised() {
  bash tools/configure_build.sh build && cmake --build build -j "$jobs"
}
sanitizer_report_free() {
  # The real window under the sanitizers: libdbus, inside SDL, keeps a little
  # memory to the end, which tools/lsan.supp names; nothing else is let pass.
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" bash tools/sdl_smoke.sh build-san
}

# The include direction first: it needs no build and names the file and line.
step "include direction" python3 tools/check_includes.py

if step "optimised build" build_optimised; then
  grep -qx 'OMBREL_WERROR:BOOL=ON' build/CMakeCache.txt ||
    results+=("note    the optimised build keeps its options: its warnings are not errors")
  step "tests (optimised)" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
  step "SDL window (optimised)" bash tools/sdl_smoke.sh build
  data_set=1
else
  skip "tests (optimised)" "no build"
  skip "SDL window (optimised)" "no build"
  data_set=0
fi

# The same tests and replays built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report stops its program and fails its test.
# The build also holds the fuzz targets, each run for a few seconds. Both read
# the optimised build's data set.
if step "sanitizer build" bash tools/sanitizer_build.sh -DOMBREL_WERROR=ON && [ "$data_set" == 1 ]; then
  step "tests (sanitizers)" ctest --test-dir build-san --output-on-failure -j "$jobs" --timeout 600
  step "SDL window (sanitizers)" sanitizer_report_free
  step "fuzz targets" env OMBREL_FUZZ_CORPUS="$PWD/build-san/corpus" bash tools/fuzz.sh all 5
else
  for name in "tests (sanitizers)" "SDL window (sanitizers)" "fuzz targets"; do
    skip "$name" "no sanitizer build or no data set"
  done
fi

echo "=== summary"
printf '%s\n' "${results[@]}"
exit "$failed"
