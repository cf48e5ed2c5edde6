#!/bin/bash
# tools/configure_build.sh, the test command's configuration, against the
# README's Play command: after the Play command it changes no build command,
# so that only what changed compiles; from nothing (CI) it treats warnings as
# errors; and the Play command after it changes no build command either.
# configure_build.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
play() { cmake -S "$source" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null; }
test_command() { bash "$source/tools/configure_build.sh" "$1" > /dev/null; }
# Every command the build runs, flags and all: ninja compiles again what changed here.
commands() { ninja -C "$1" -t commands; }

play "$work/player"
commands "$work/player" > "$work/play.txt"
test_command "$work/player"
commands "$work/player" > "$work/test.txt"
check "after the Play command the test command changes no build command" cmp -s "$work/play.txt" "$work/test.txt"

test_command "$work/ci"
commands "$work/ci" > "$work/ci.txt"
check "a build configured from nothing treats warnings as errors" grep -q -e ' -Werror ' "$work/ci.txt"
play "$work/ci"
commands "$work/ci" > "$work/ci_play.txt"
check "the Play command after the test command changes no build command" cmp -s "$work/ci.txt" "$work/ci_play.txt"
exit "$failed"
