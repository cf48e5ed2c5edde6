#!/bin/bash
# Runs one fuzz target or every one: tools/fuzz.sh [TARGET] [SECONDS]
#   TARGET   a target's name (map_state, fuzz_map_state); every one when
#            missing or "all"
#   SECONDS  how long each target runs (default 600)
# Each target starts from its corpus and its seeds, with its dictionary
# (fuzz/NAME.dict) and input size limit (fuzz/NAME.max_len, else 1,000,000
# bytes). fuzz/NAME.seeds lists globs of files of the data set (../ reaches the
# rest of the optimised build, e.g. the saves its replays write, or the small
# seeds it writes into build/fuzz-seeds);
# GLOB:FROM-TO seeds each file without its bytes FROM to TO-1 (to its end when
# TO is left out), for a target whose inputs leave out part of a file;
# GLOB@MARK seeds each part of each file that starts at a line beginning with
# MARK, up to the next such line, as a seed of its own (an event file's events
# one at a time: small seeds that the fuzzer tries far faster than whole files).
# The corpus grows in $OMBREL_FUZZ_CORPUS/NAME (default
# ~/.cache/ombrel-fuzz/NAME), outside the tree; a crash is written to
# $OMBREL_FUZZ_CORPUS/crashes and fails the run.
# Each target's rate in inputs a second is printed as it ends.
# The targets are built in build-san (the sanitizer build, see
# tools/sanitizer_build.sh); the seeds come from the optimised build's data set.
# A target that fuzzes without AddressSanitizer has a twin with it,
# build-san/bin/asan_NAME, which then runs every input of the corpus once.
set -euo pipefail
cd "$(dirname "$0")/.."
wanted=${1:-all}
seconds=${2:-600}
corpus_root=${OMBREL_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/ombrel-fuzz}

[ -d build/dataset ] || { echo "fuzz.sh: no data set in build/dataset: build the game first (README)" >&2; exit 1; }
mkdir -p "$corpus_root/crashes"
bash tools/sanitizer_build.sh > "$corpus_root/build.log" || { tail -40 "$corpus_root/build.log"; exit 1; }

fuzzed=0
for target in build-san/bin/fuzz_*; do
  name=$(basename "$target")
  short=${name#fuzz_}
  if [ "$wanted" != all ] && [ "$wanted" != "$short" ] && [ "$wanted" != "$name" ]; then continue; fi
  corpus="$corpus_root/$short"
  mkdir -p "$corpus"
  if [ -f "fuzz/$short.seeds" ]; then
    for seed in $(cat "fuzz/$short.seeds"); do
      pattern=${seed%%[:@]*}
      for file in build/dataset/$pattern; do
        if [ ! -f "$file" ]; then continue; fi
        case ${seed:${#pattern}:1} in
          "") cp "$file" "$corpus/" ;;
          :)
            cut=${seed##*:}
            from=${cut%-*} to=${cut#*-}
            { head -c "$from" "$file"; if [ -n "$to" ]; then tail -c "+$((to + 1))" "$file"; fi; } \
              > "$corpus/$(basename "$file").cut$cut" ;;
          @)
            awk -v mark="${seed#*@}" -v out="$corpus/$(basename "$file").part" \
              'index($0, mark) == 1 { if (part) close(out part); part++ } part { print > (out part) }' "$file" ;;
        esac
      done
    done
  fi
  options=(-rss_limit_mb=2048 -print_final_stats=1
    -max_len="$(cat "fuzz/$short.max_len" 2>/dev/null || echo 1000000)"
    -artifact_prefix="$corpus_root/crashes/$short-")
  if [ -f "fuzz/$short.dict" ]; then options+=(-dict="fuzz/$short.dict"); fi
  log="$corpus_root/$short.log"
  "$target" -max_total_time="$seconds" "${options[@]}" "$corpus" 2>"$log" || { tail -40 "$log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-28s %10s inputs %8s a second\n' "$short" "$runs" "$rate"
  twin=build-san/bin/asan_$short
  if [ -x "$twin" ]; then
    "$twin" -runs=0 "${options[@]}" "$corpus" 2>"$log.asan" || { tail -40 "$log.asan"; exit 1; }
    echo "$short: every input of the corpus ran clean under AddressSanitizer"
  fi
  fuzzed=$((fuzzed + 1))
done
[ "$fuzzed" -gt 0 ] || { echo "fuzz.sh: no target $wanted" >&2; exit 1; }
echo "fuzzing: $fuzzed targets ran clean"
