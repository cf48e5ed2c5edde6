#!/bin/bash
# Starts the game with the real SDL backend on virtual X displays (Xvfb, no
# window manager), in a window and in full screen at once, start-up videos and
# all, and checks that the title screen comes up in both: the screen must show
# the picture that a headless run shows. Then F12 asks for the window to be
# minimised, which no window manager does here, so the game must play on: a
# click on the credits button shows the credits, and Esc the title again. No
# program of the run may write a sanitizer's report (a sanitizer build). Run
# from the source folder after a build: tools/sdl_smoke.sh [BUILD], the game
# of BUILD (build by default; the data set is always the optimised build's).
set -euo pipefail
cd "$(dirname "$0")/.."
game=$PWD/${1:-build}/bin/ombrel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The title as the headless game draws it (the pointer at its start, (0,0)),
# and the credits that its button opens.
credits_button=(590 465)
cp -rl build/dataset "$work/data"
printf 'wait 300\nshot %s/title.png\n' "$work" > "$work/title.txt"
printf 'move %s %s\nldown %s %s\nlup %s %s\n' "${credits_button[@]}" "${credits_button[@]}" "${credits_button[@]}" \
  >> "$work/title.txt"
printf 'wait 300\nshot %s/credits.png\nquit\n' "$work" >> "$work/title.txt"
(cd "$work/data" && OMBREL_REPLAY="$work/title.txt" "$game")
# Where the title and the credits differ: the single- and multi-player buttons.
buttons=(217 161 415 299)

# run MODE SCALE LEFT TOP: the game with FULL_SCREEN MODE on a 1280x960 screen
# of its own, where the picture lies at (LEFT, TOP) enlarged SCALE times.
run() {
  local mode=$1 scale=$2 left=$3 top=$4 dir="$work/$1" xvfb game_pid display status=0 seen=title
  mkdir -p "$dir/fb"
  cp -rl build/dataset "$dir/data"
  rm "$dir/data/init.txt"
  printf 'FULL_SCREEN %s\nEND\n' "$mode" > "$dir/data/init.txt"
  Xvfb -displayfd 3 -screen 0 1280x960x24 -fbdir "$dir/fb" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "sdl smoke: Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
    kill "$xvfb" 2>/dev/null
    return 1
  fi
  display=:$(cat "$dir/display")
  (cd "$dir/data" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$game") 2>"$dir/game.log" &
  game_pid=$!
  # shows SHOT SECONDS [AREA]: waits until the screen shows the headless SHOT.
  shows() { seen=$1 && python3 tools/sdl_smoke.py "$dir/fb/Xvfb_screen0" "$work/$1.png" "$scale" "$left" "$top" "${@:2}"; }
  x_input() { python3 tools/x_input.py "$display" "$@"; }
  if shows title 40 && x_input key F12 &&
    x_input click $((left + credits_button[0] * scale)) $((top + credits_button[1] * scale)) &&
    shows credits 20 "${buttons[@]}" && x_input key Escape && shows title 20 "${buttons[@]}"; then
    # SDL turns the signal into the window's close: the game ends by itself.
    kill -TERM "$game_pid"
    wait "$game_pid" || status=$?
    [ "$status" == 0 ] || echo "sdl smoke: FULL_SCREEN $mode: exit code $status: $(cat "$dir/game.log")" >&2
    if grep -q 'Sanitizer' "$dir/game.log"; then
      echo "sdl smoke: FULL_SCREEN $mode: a sanitizer's report: $(cat "$dir/game.log")" >&2
      status=1
    fi
  else
    cp "$dir/fb/Xvfb_screen0.png" "build/sdl_smoke_$mode.png"
    echo "sdl smoke: FULL_SCREEN $mode shows no $seen (the screen: build/sdl_smoke_$mode.png): $(cat "$dir/game.log")" >&2
    kill "$game_pid" 2>/dev/null
    status=1
  fi
  kill "$xvfb" 2>/dev/null
  [ "$status" == 0 ] && echo "sdl smoke: FULL_SCREEN $mode shows the title, and after F12 the credits and the title"
  return "$status"
}

run OFF 1 320 240 &
window=$!
run ON 2 0 0 &
full=$!
failed=0
wait "$window" || failed=1
wait "$full" || failed=1
exit "$failed"
