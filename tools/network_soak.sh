# A soak of network games on 127.0.0.1 (not run by CI):
#
#   bash tools/network_soak.sh [MINUTES] [OUT_DIR]
#
# (10 minutes by default, at least 2; OUT_DIR /tmp/ombrel-soak; the optimised
# build's build/bin/ombrel and build/dataset, or OMBREL and OMBREL_DATA.)
#
# Eight headless games play through the real lobby in real time, on the
# network start town: the host opens a room for eight, seven players join, and
# every hero walks to a new spot every few seconds. Three players leave by the
# game menu and come back with their saved hero, twice each; one game pauses
# for 30 s (its window minimised: the game stops, its links stay up), another
# is stopped whole (SIGSTOP) for STOP_SECONDS (1 by default: a stop longer than
# the links' timeout, 1.5 to 3 s, drops the machine from the session, and it
# plays on alone); the host is killed once, half way, and another machine
# takes the room over.
#
# Each game writes a line with the digest of its world whenever the world
# changes (OMBREL_DIGEST): its heroes (whose, where, alive), their life, the
# enemies, the items on the ground and the event objects of the current
# world's maps. What is fair to ask: machines are a step or two apart while
# anything moves, so the digests are compared only once the world is quiet -
# input stops at the end, and the heroes stand still, the one monster of the
# start town long dead (only maps with a hero on them step their enemies).
# From then on every machine that is left must show the same heroes,
# enemies, items and event objects at the same moment, with as many heroes as
# players are left (no machine split off), within QUIET_LIMIT seconds; and no
# game may crash, end with an error or write to standard error. The heroes'
# life is shown but not required: a machine learns another player's hero's
# life only from that player's hurt messages (its copy starts at the default
# and regenerates by its own reckoning), so copies differ from the hero.
#
# A joiner goes on once it shows at least two players (its own hero and
# another's): the room it joins may hold any number by then. It says it has
# joined by a shot, and the soak answers with a file that the game awaits
# once the game's digest shows two heroes or more (the replay's count of
# players is only ever met exactly, and a joiner learns the players already
# in within one frame); a join still short of that after JOIN_LIMIT seconds
# (60 by default) fails the soak, and the game is let go on. A game that
# ends before the soak is over fails it too: it is reported at once (when,
# its exit code, its standard error) and left out of what follows (the stop
# and the kill pass over it, the quiet world is compared without it).
#
# The figures (joins, leaves, the pause, the kill, the digests, each game's
# CPU time and peak memory) are printed at the end; exit status 0 when the
# soak held.
set -euo pipefail

minutes=${1:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
set -- "${OMBREL:-$here/build/bin/ombrel}" "${OMBREL_DATA:-$here/build/dataset}" "${2:-/tmp/ombrel-soak}"
source "$here/tests/replay/lib/common.bash"
source "$LIB/network.bash"

[ "$minutes" -ge 2 ] || fail "a soak needs at least 2 minutes"
length=$((minutes * 60))          # seconds of play
quiet_limit=${QUIET_LIMIT:-60}    # seconds for the quiet world to agree
join_limit=${JOIN_LIMIT:-60}      # seconds for a joiner to show two players
limit=$((length + quiet_limit + 120))
games=(g0 g1 g2 g3 g4 g5 g6 g7)
join_after=8  # seconds from the host's start to the first joiner's (the room is open by then)
leavers=(g5 g6 g7)
paused=g3 stopped=g4 stop_seconds=${STOP_SECONDS:-1}

# Floor cells of the start town in the start view, clear of people, walls and
# the road out: each hero walks among them.
spots=("100 120" "150 250" "420 240" "400 330" "120 320" "300 110" "260 340" "420 130")

# The moments (seconds of play) a leaver leaves: each comes back at once.
leave_times() {
  case $1 in
    g5) echo $((length * 20 / 100)) $((length * 62 / 100)) ;;
    g6) echo $((length * 35 / 100)) $((length * 75 / 100)) ;;
    g7) echo $((length * 12 / 100)) $((length * 88 / 100)) ;;
  esac
}
pause_at=$((length * 28 / 100))
stop_at=$((length * 40 / 100))
kill_at=$((length * 50 / 100))

# The virtual time a block of script lines takes (as lib/network.bash's at
# counts it).
cost() { printf '%s\n' "$1" | awk '$1 == "wait" { t += $2 } $1 ~ /^(move|ldown|lup|rdown|rup|key|text)$/ { t += 10 } END { print t + 0 }'; }

# soak_join NAME N: the room joined (lib's join_room without its wait for
# exactly two players), the shot that tells the soak of NAME's Nth join (0
# the first), then the wait for the soak's answer (see admit).
soak_join() {
  join_room | sed '$d'
  shot "$1-join$2"
  printf 'await %s\n' "$OUT/$1-in$2"
}

# A game's script (offset: its start, in seconds after the host's; first: the
# lines that bring it into the room): a walk every 3 s to the end of play, a
# leave and a return at each of its moments, the pause, then still until the
# soak has compared the digests.
play_script() {
  local name=$1 offset=$2 script=$3 n=${1#g} t end leave pause=-1 walk
  local -a leaving=()
  for leave in $(leave_times "$name"); do leaving+=($(((leave - offset) * 1000))); done
  [ "$name" == "$paused" ] && pause=$(((pause_at - offset) * 1000))
  end=$(((length - offset) * 1000))
  local rejoin joins=1 pause_lines=$'minimize\nwait 30000\nrestore'
  t=$(cost "$script")
  printf '%s\nwait 3000\n' "$script"
  t=$((t + 3000))
  while [ $t -lt "$end" ]; do
    if [ ${#leaving[@]} -gt 0 ] && [ $t -ge "${leaving[0]}" ]; then
      # The game menu's quit, then back in with the saved hero of slot 0.
      rejoin="$(quit_game)
$(printf 'wait 200\n%s\nwait 300\n' "$(click 300 260)")
$(to_sessions | tail -n +5)
$(soak_join "$name" $joins)"
      printf '%s\nwait %d\n' "$rejoin" $((15000 - $(cost "$rejoin")))
      joins=$((joins + 1))
      leaving=("${leaving[@]:1}")
      t=$((t + 15000))
    elif [ $pause -ge 0 ] && [ $t -ge $pause ]; then
      printf '%s\nwait 3000\n' "$pause_lines"
      pause=-1
      t=$((t + 33010))
    else
      walk=${spots[$(((n + t / 3000) % ${#spots[@]}))]}
      printf 'move %s\nrdown %s\nrup %s\nwait 2970\n' "$walk" "$walk" "$walk"
      t=$((t + 3000))
    fi
  done
  printf 'wait %d\n' $(((quiet_limit + 30) * 1000))
}

digest_of() { tail -n 1 "$OUT/$1.digest" 2> /dev/null | cut -d' ' -f2-; }
# The digest without the heroes' life.
shared_of() { digest_of "$1" | sed 's/ life:[0-9a-f]*//'; }

# The game process under each game's timeout, for the pause and the figures.
declare -A game_pid cpu rss
# (timeout has started it at once; a busy machine may take a moment to show it.)
game_process() {
  local pid="" tries=0
  while [ -z "$pid" ] && [ $tries -lt 50 ]; do
    pid=$(ps -o pid= --ppid "${pids[$1]}" | tr -d ' ' | head -n 1) || true
    [ -n "$pid" ] || sleep 0.1
    tries=$((tries + 1))
  done
  echo "$pid"
}
sample() {
  local name pid stat peak
  for name in "${games[@]}"; do
    pid=${game_pid[$name]:-}
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || continue
    stat=$(cat "/proc/$pid/stat" 2> /dev/null) || continue
    stat=${stat##*) }
    cpu[$name]=$(awk '{ print ($12 + $13) / 100 }' <<< "$stat")
    peak=$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$pid/status" 2> /dev/null || true)
    [ -n "$peak" ] && rss[$name]=$peak
  done
}

# The games that ended before the soak was over: their exit codes.
declare -A ended=()
# ended_games: reports each game, but a killed one, that has ended since the
# last look.
ended_games() {
  local name status
  for name in "${games[@]}"; do
    [ -z "${ended[$name]:-}" ] && [ "$name" != "$killed" ] || continue
    ! kill -0 "${pids[$name]}" 2> /dev/null || continue
    status=0
    wait "${pids[$name]}" || status=$?
    ended[$name]=$status
    echo "soak: $name ended early at $((SECONDS - began)) s, exit code $status: $(head -c 2000 "$OUT/$name.err")"
  done
}

# admit: answers each game's join (its shot NAME-joinN) once the game's digest
# shows at least two heroes in a line written since the soak saw the shot; a
# join still short of that after join_limit seconds is counted as failed, and
# answered all the same so that its game goes on.
declare -A join_number join_seen join_line
joined=0 failed_joins=0
admit() {
  local name n digest shown
  for name in "${games[@]:1}"; do
    n=${join_number[$name]:-0} digest="$OUT/$name.digest"
    [ -f "$OUT/$name-join$n.png" ] && [ -z "${ended[$name]:-}" ] || continue
    if [ -z "${join_seen[$name]:-}" ]; then
      join_seen[$name]=$SECONDS
      join_line[$name]=0
      [ ! -f "$digest" ] || join_line[$name]=$(wc -l < "$digest")
    fi
    shown=0
    [ ! -f "$digest" ] || shown=$(tail -n +$((join_line[$name] + 1)) "$digest" |
      awk '{ split($2, h, ":"); if (h[2] > most) most = h[2] } END { print most + 0 }')
    if [ "$shown" -ge 2 ]; then
      joined=$((joined + 1))
    elif [ $((SECONDS - join_seen[$name])) -ge "$join_limit" ]; then
      failed_joins=$((failed_joins + 1))
      echo "soak: $name shows $shown heroes $join_limit s after joining at $((join_seen[$name] - began)) s"
    else
      continue
    fi
    : > "$OUT/$name-in$n"
    join_number[$name]=$((n + 1))
    join_seen[$name]=""
  done
}

start_game() {
  local name=$1 script=$2
  OMBREL_DIGEST="$OUT/$name.digest" start "$name" 565 "$port" "$script"
  sleep 0.3
  game_pid[$name]=$(game_process "$name")
}

port=$(port)
for name in "${games[@]}"; do work_copy "$name" > /dev/null; done
echo "soak: ${#games[@]} games, $minutes min of play, results in $OUT"

host_script="$(to_sessions soak0; echo wait 30)
$(click 260 364)
wait 100
$(click 390 212)
text room
$(click 375 300)
wait 100
$(for _ in 1 2 3 4 5 6; do press DOWN; done)
$(click 375 300)
wait 100
$(click 205 384)
wait 300
$(shot room-open)"
# Every script first (the joiners start a second apart once the room is open).
declare -A scripts
scripts[g0]=$(play_script g0 0 "$host_script")
for name in "${games[@]:1}"; do
  scripts[$name]=$(play_script "$name" $((join_after + ${name#g})) "$(to_sessions "soak${name#g}")
$(soak_join "$name" 0)")
done
began=$SECONDS killed=""
start_game g0 "${scripts[g0]}"
await_shots 60 room-open
joins=0 leaves=0
for name in "${games[@]:1}"; do
  until [ $((SECONDS - began)) -ge $((join_after + ${name#g})) ]; do sleep 0.1; done
  start_game "$name" "${scripts[$name]}"
  joins=$((joins + 1))
done
for name in "${leavers[@]}"; do
  for _ in $(leave_times "$name"); do leaves=$((leaves + 1)) joins=$((joins + 1)); done
done

# Play: the stop and the kill at their moments (each once, on a game that is
# still there), the joins answered, the ended games reported, figures every
# 5 s.
stop_done=0 stopped_for=0 kill_done=0 ticks=0
while [ $((SECONDS - began)) -lt "$length" ]; do
  now=$((SECONDS - began))
  ended_games
  admit
  if [ $stop_done == 0 ] && [ "$now" -ge "$stop_at" ]; then
    stop_done=1
    if [ -z "${ended[$stopped]:-}" ] && kill -STOP "${game_pid[$stopped]}" 2> /dev/null; then
      sleep "$stop_seconds"
      kill -CONT "${game_pid[$stopped]}" 2> /dev/null || true
      stopped_for=$stop_seconds
      echo "soak: $stopped stopped for $stop_seconds s at $now s"
    else
      echo "soak: $stopped not stopped at $now s: it has ended"
    fi
  fi
  if [ $kill_done == 0 ] && [ "$now" -ge "$kill_at" ]; then
    kill_done=1
    sample
    if [ -z "${ended[g0]:-}" ] && end_game g0 2> /dev/null; then
      killed=g0
      echo "soak: the host g0 killed at $now s"
    else
      echo "soak: the host g0 not killed at $now s: it has ended"
    fi
  fi
  [ $((ticks % 5)) != 0 ] || sample
  ticks=$((ticks + 1))
  sleep 1
done

# The quiet world: every game left shows the same digest, with one hero a
# player, for 5 s in a row.
declare -A final
left_games() {
  local name
  left=()
  for name in "${games[@]}"; do
    [ -z "${ended[$name]:-}" ] && [ "$name" != "$killed" ] && left+=("$name")
  done
  return 0
}
echo "soak: play over at $((SECONDS - began)) s; waiting for the quiet world"
agreed=0 same=0 deadline=$((SECONDS + quiet_limit + 20))
while [ $SECONDS -lt $deadline ]; do
  ended_games
  admit
  sample
  left_games
  [ ${#left[@]} -gt 0 ] || break
  first=$(shared_of "${left[0]}")
  all=1
  for name in "${left[@]}"; do
    final[$name]=$(digest_of "$name")
    [ "$(shared_of "$name")" == "$first" ] || all=0
  done
  [[ "$first" == "heroes:${#left[@]}:"* ]] || all=0
  if [ $all == 1 ]; then same=$((same + 1)); else same=0; fi
  if [ $same -ge 5 ]; then
    agreed=1
    break
  fi
  sleep 1
done
settled=$((SECONDS - began))
left_games

if [ -n "$killed" ]; then
  status=0
  { wait "${pids[g0]}"; } 2> /dev/null || status=$?
  [ "$status" == 137 ] || echo "soak: g0 was not killed (exit code $status)"
fi
crashed=${#ended[@]}
for name in "${left[@]}"; do
  status=0
  wait "${pids[$name]}" || status=$?
  if [ "$status" != 0 ] || [ -s "$OUT/$name.err" ]; then
    crashed=$((crashed + 1))
    echo "soak: $name: exit code $status: $(head -c 2000 "$OUT/$name.err")"
  fi
done

echo "soak: ${#games[@]} machines; $joins joins ($joined showed two players or more, $failed_joins did not)," \
  "$leaves leaves; $paused paused 30 s at $pause_at s; $stopped stopped $stopped_for s at $stop_at s;" \
  "host killed: ${killed:-no} at $kill_at s"
for name in "${!ended[@]}"; do echo "soak: $name ended early, exit code ${ended[$name]}"; done
for name in "${games[@]}"; do
  gone="(ended early)"
  [ "$name" != "$killed" ] || gone="(killed)"
  printf 'soak: %s cpu %6.1f s  peak memory %6.1f MiB  digest %s\n' "$name" "${cpu[$name]:-0}" "${rss[$name]:-0}" \
    "${final[$name]:-$gone}"
done
lives=$(for name in "${left[@]}"; do sed 's/.* life:\([0-9a-f]*\).*/\1/' <<< "${final[$name]:-}"; done | sort -u | wc -l)
echo "soak: the heroes' life: $lives different digests among ${#left[@]} machines (not required to agree)"
if [ $agreed == 1 ] && [ $crashed == 0 ] && [ $failed_joins == 0 ]; then
  echo "soak: held - the ${#left[@]} machines left agree (at $settled s), nothing crashed"
else
  echo "soak: FAILED - agreed: $agreed, crashed or ended early: $crashed, failed joins: $failed_joins"
  exit 1
fi
