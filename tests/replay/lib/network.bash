# Shared by the network replays: games as processes on 127.0.0.1, each on its
# own copy of the data set, meeting by real time.

# The start-up videos are passed over: the players of a busy machine would
# start the games seconds apart, and with them their clocks.
video_player_standin "exit 0"

port() {
  python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start NAME LAYOUT PORT SCRIPT: runs the game in the background on its own
# data copy $OUT/NAME; its pid in pids[NAME], standard error in $OUT/NAME.err.
declare -A pids
start() {
  local name=$1 layout=$2 port=$3 dir
  [ -d "$OUT/$name" ] || work_copy "$name" > /dev/null
  dir="$OUT/$name"
  printf 'realtime\n%s\nquit\n' "$4" > "$OUT/$name.txt"
  # The game under timeout, whose pid is kept: end_game below ends it.
  (cd "$dir" && OMBREL_PIXELS=$layout OMBREL_NET_PORT=$3 OMBREL_REPLAY="$OUT/$name.txt" exec timeout -s KILL ${limit:-150} "$OMBREL") \
    2> "$OUT/$name.err" &
  pids[$name]=$!
}

# end_game NAME: kills the game at once, as if its machine died (its exit code
# is then 137).
end_game() { kill -ALRM "${pids[$1]}"; }

# await_shots SECONDS NAME...: waits until the games have written each shot
# $OUT/NAME.png whole (the game's progress, whatever its clock); fails when
# one is missing after SECONDS.
await_shots() {
  local deadline=$((SECONDS + $1)) name
  shift
  for name in "$@"; do
    until [ -f "$OUT/$name.png" ] && [ "$(tail -c 8 "$OUT/$name.png" | od -An -tx1 | tr -d ' \n')" == 49454e44ae426082 ]; do
      [ $SECONDS -lt $deadline ] || fail "no $name.png in time"
      sleep 0.2
    done
  done
}

# finish NAME...: waits for each game; fails on an exit code or standard error.
finish_games() {
  local name status
  for name in "$@"; do
    status=0
    wait "${pids[$name]}" || status=$?
    [ "$status" == 0 ] || fail "$name: exit code $status: $(cat "$OUT/$name.err")"
    [ -s "$OUT/$name.err" ] && fail "$name: standard error: $(cat "$OUT/$name.err")"
  done
  return 0
}

# Script lines. The clock is real from the first line on, so the games meet
# by time (see at below).
shot() { printf 'shot %s\n' "$OUT/$1.png"; }
# Waits, the game running on, until another game has written the shot NAME.
awaits() { printf 'await %s\n' "$OUT/$1.png"; }
# waitfor WHAT VALUE: waits, the game running on, until it reports VALUE for
# WHAT (the replay's until line: sessions, players, message ...); a minute
# without it fails the game.
waitfor() { printf 'until 60000 %s\n' "$*"; }
# The title's multiplayer button, the hero selection's choose button on slot
# 0 (a new hero there: its dialog, a name and, optionally, a figure), the
# TCP/IP connection to 127.0.0.1: ends in the session dialog.
to_sessions() {
  printf 'wait 200\n%s\nwait 100\n%s\nwait 200\n' "$(click 300 260)" "$(click 200 400)"
  if [ -n "${1:-}" ]; then
    [ -n "${2:-}" ] && click $2
    printf '%s\ntext %s\n%s\nwait 100\n' "$(click 380 240)" "$1" "$(click 240 344)"
  fi
  printf '%s\n%s\ntext 127.0.0.1\n%s\nwait 200\n' "$(click 200 181)" "$(click 470 190)" "$(click 130 344)"
}
# A new room named 방, from the session dialog; with an argument, for four
# players (the limit's list opened, its third row).
host_room() {
  printf '%s\nwait 100\n%s\ntext 방\n' "$(click 260 364)" "$(click 390 212)"
  [ -n "${1:-}" ] && printf '%s\nwait 100\n%s\nwait 100\n' "$(click 375 300)" "$(click 365 365)"
  click 205 384
}
# The session list shown and refreshed until it lists a room, the first room
# joined.
enter_room() {
  printf '%s\n%s\n%s\nwait 100\n%s\n' "$(click 130 364)" "$(waitfor sessions 1)" "$(click 200 160)" "$(click 385 364)"
}
# enter_room, then waits until the game shows N players (2 by default).
join_room() { printf '%s\n%s\n' "$(enter_room)" "$(waitfor players "${1:-2}")"; }
# The in-game menu's quit, confirmed: back to the title.
quit_game() { printf '%s\nwait 300\n%s\nwait 300\n%s\nwait 600\n' "$(press ESC)" "$(click 300 380)" "$(click 100 300)"; }
say() { printf '%s\ntext %s\n%s\n' "$(press ENTER)" "$1" "$(press ENTER)"; }

# at MS SCRIPT LINES: SCRIPT, a wait up to MS from the script's start, then
# LINES; an input line is counted as one 10 ms frame (at most; the spare is
# slack).
at() {
  local spent
  spent=$(printf '%s\n' "$2" | awk '$1 == "wait" { t += $2 } $1 ~ /^(move|ldown|lup|rdown|rup|key|text)$/ { t += 10 } END { print t + 0 }')
  [ "$1" -gt "$spent" ] || fail "script reaches $1 ms late ($spent ms)"
  printf '%s\nwait %d\n%s\n' "$2" $(($1 - spent)) "$3"
}

# The texts the network checks look for, drawn by the game's routine as
# $OUT/textN-565.png in the order of lib/network_shots.py's names.
draw_network_texts() {
  local n=0 text
  for text in "< 가람 >이 들어왔습니다" "< 가람 >이 나갔습니다" "< 누리 >이 들어왔습니다" "< 미르 >이 나갔습니다" \
    "< 이 방 주인이 되었습니다 >" "가람> hi" 가람 미르 누리 다온; do
    text_png "text$n" 565 100 100 "$text"
    n=$((n + 1))
  done
}
