# Shared by the end-to-end replay scripts: each script is run as
#   bash SCRIPT OMBREL DATA_DIR OUT_DIR
# and runs the real program headless on a copy of the data set.
set -euo pipefail

OMBREL=$1
BIN=$(dirname "$OMBREL")
DATA=$2
OUT=$3
LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$OUT"
mkdir -p "$OUT"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of the data set to run in, of hard links: work_copy NAME -> its path.
# Remove files freely; detach a file before changing it in place.
work_copy() {
  local dir="$OUT/$1"
  cp -rl "$DATA" "$dir"
  echo "$dir"
}

detach() {
  cp "$1" "$1.own" && mv "$1.own" "$1"
}

# replay DIR SCRIPT_TEXT [ENV=VALUE...]: runs the game in DIR with the script;
# leaves the exit code in $status and standard error in $OUT/stderr.
replay() {
  local dir=$1 script=$2
  shift 2
  printf '%s\n' "$script" > "$OUT/script.txt"
  status=0
  (cd "$dir" && env "$@" OMBREL_REPLAY="$OUT/script.txt" timeout 120 "$OMBREL") 2> "$OUT/stderr" || status=$?
  # A sanitizer's report (a sanitizer build) fails the replay whatever it expects.
  if grep -q '^SUMMARY: [A-Za-z]*Sanitizer' "$OUT/stderr"; then fail "$(cat "$OUT/stderr")"; fi
}

# pixel PNG X Y -> "R G B"
pixel() { python3 "$LIB/png.py" "$1" "$2" "$3"; }

expect_stderr() {
  local expected=$1
  local actual
  actual=$(cat "$OUT/stderr")
  [ "$actual" == "$expected" ] || fail "standard error was [$actual], expected [$expected]"
}

# Script lines: a left or right click at a point, a key pressed and released.
click() { printf 'move %s %s\nldown %s %s\nlup %s %s\n' "$1" "$2" "$1" "$2" "$1" "$2"; }
rclick() { printf 'move %s %s\nrdown %s %s\nrup %s %s\n' "$1" "$2" "$1" "$2" "$1" "$2"; }
press() { printf 'key %s down\nwait 100\nkey %s up\n' "$1" "$1"; }

# From start-up to the play screen of a new single-player game: the title's
# single-player button, the menu's new game, the prologue skipped with Esc.
# The mouse then rests on the frame above the view, where it scrolls nothing.
NEW_GAME="wait 100
$(click 300 190)
wait 100
$(click 300 190)
wait 500
$(press ESC)
wait 500
move 470 10
wait 100"

# The first hero's portrait in the party panel: a click selects it alone.
FIRST_PORTRAIT="555 250"
SECOND_PORTRAIT="555 330"

# run_layouts SCRIPT SHOT...: runs SCRIPT in RGB565 and in RGB555, each on its
# own copy of the data set, and fails on an exit code or on standard error;
# each shot $OUT/SHOT.png is kept as $OUT/SHOT-565.png and $OUT/SHOT-555.png.
run_layouts() {
  local script=$1 layout dir shot
  shift
  for layout in 565 555; do
    rm -rf "$OUT/data-$layout"
    dir=$(work_copy data-$layout)
    replay "$dir" "$script" OMBREL_PIXELS=$layout
    [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
    [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
    for shot in "$@"; do
      [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
      mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
    done
  done
}

# text_png NAME LAYOUT X Y TEXT [default]: the game's font (or the default
# one) drawing TEXT (UTF-8) at (X, Y) in white on a black screen, as
# $OUT/NAME-LAYOUT.png, for same_text in lib/shots.py to compare a shot's text
# with.
text_png() {
  "$BIN/replay_text" "$OUT/$1-$2.png" "$2" "$3" "$4" 255 255 255 "$5" ${6:+"$6"} ||
    fail "replay_text could not draw [$5]"
}

# check_shots: runs the Python checks read from standard input with the
# helpers of lib/shots.py at hand, OUT and LIB as its arguments.
check_shots() {
  PYTHONPATH="$LIB${PYTHONPATH:+:$PYTHONPATH}" python3 - "$OUT" "$@"
}

# video_player_standin BODY: from here on the game runs from a copy beside a
# stand-in for the video player, a shell script with BODY (the player's
# arguments in $1...).
video_player_standin() {
  mkdir -p "$OUT/bin"
  cp "$OMBREL" "$OUT/bin/ombrel"
  printf '#!/bin/sh\n%s\n' "$1" > "$OUT/bin/movrel"
  chmod +x "$OUT/bin/movrel"
  OMBREL="$OUT/bin/ombrel"
}
