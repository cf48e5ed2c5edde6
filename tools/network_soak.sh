# A soak of network games on 127.0.0.1 (not run by CI):
#
#   bash tools/network_soak.sh [MINUTES] [OUT_DIR]
#
# (10 minutes by default, at least 2; OUT_DIR /tmp/ombrel-soak; the optimised
# build's build/bin/ombrel and build/dataset, or OMBREL and OMBREL_DATA.)
#
# Eight headless games play through the real lobby in real time, on the
# network start town: the host opens a room for eight, seven players join, and
# every hero walks to a new spot every few seconds. A player who has entered
# the room plays on once its game shows at least two players (the soak reads
# its digest): whoever else is in the room by then. Three players leave by the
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
# game may crash, end with an error or write to standard error. A game that
# ends early is reported when it ends, and the soak plays on without it. The heroes'
# life is shown but not required: a machine learns another player's hero's
# life only from that player's hurt messages (its copy starts at the default
# and regenerates by its own reckoning), so copies differ from the hero.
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

# A join's script lines: the room entered, then the game runs on until the
# soak has seen it show at least two players (admit_joins below): a player who
# joins a room that already holds more sees them all at once. K counts the
# game's joins.
join_lines() {
  printf '%s\n%s\nawait %s\n' "$(enter_room)" "$(shot "$1.joining-$2")" "$OUT/$1.joined-$2"
}

# The virtual time a block of script lines takes (as lib/network.bash's at
# counts it).
cost() { printf '%s\n' "$1" | awk '$1 == "wait" { t += $2 } $1 ~ /^(move|ldown|lup|rdown|rup|key|text)$/ { t += 10 } END { print t + 0 }'; }

# A game's script (offset: its start, in seconds after the host's; first: the
# lines that bring it into the room): a walk every 3 s to the end of play, a
# leave and a return at each of its moments, the pause, then still until the
# soak has compared the digests.
play_script() {
  local name=$1 offset=$2 script=$3 n=${1#g} t end leave pause=-1 block walk joins=1
  local -a leaving=()
  for leave in $(leave_times "$name"); do leaving+=($(((leave - offset) * 1000))); done
  [ "$name" == "$paused" ] && pause=$(((pause_at - offset) * 1000))
  end=$(((length - offset) * 1000))
  local rejoin rejoin_cost pause_lines=$'minimize\nwait 30000\nrestore'
  t=$(cost "$script")
  printf '%s\nwait 3000\n' "$script"
  t=$((t + 3000))
  while [ $t -lt "$end" ]; do
    if [ ${#leaving[@]} -gt 0 ] && [ $t -ge "${leaving[0]}" ]; then
      # The game menu's quit, then back in with the saved hero of slot 0.
      rejoin="$(quit_game)
$(printf 'wait 200\n%s\nwait 300\n' "$(click 300 260)")
$(to_sessions | tail -n +5)
$(join_lines "$name" $joins)"
      rejoin_cost=$(cost "$rejoin")
      joins=$((joins + 1))
      printf '%s\nwait %d\n' "$rejoin" $((15000 - rejoin_cost))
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
game_process() { ps -o pid= --ppid "${pids[$1]}" | tr -d ' ' | head -n 1 || true; }
sample() {
  local name pid stat peak
  for name in "${games[@]}"; do
    pid=${game_pid[$name]:-}
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || continue
    stat=$(cat "/proc/$pid/stat" 2> /dev/null) || continue
    stat=${stat##*) }
    cpu[$name]=$(awk '{ print ($12 + $13) / 100 }' <<< "$stat")
    peak=$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$pid/status" 2> /dev/null || true)
    if [ -n "$peak" ]; then rss[$name]=$peak; fi
  done
}

start_game() {
  local name=$1 script=$2
  OMBREL_DIGEST="$OUT/$name.digest" start "$name" 565 "$port" "$script"
  sleep 0.3
  game_pid[$name]=$(game_process "$name")
}

# Lets each game that has entered a room (its joining shot) play on once its
# digest, written since, shows at least two heroes.
declare -A digest_seen
admit_joins() {
  local name k key
  for name in "${games[@]:1}"; do
    for k in 0 1 2; do
      key=$name-$k
      [ -e "$OUT/$name.joining-$k.png" ] && [ ! -e "$OUT/$name.joined-$k" ] || continue
      if [ -z "${digest_seen[$key]:-}" ]; then
        # The game may not have written a digest yet.
        digest_seen[$key]=$(wc -l 2> /dev/null < "$OUT/$name.digest" || echo 0)
      elif tail -n +$((digest_seen[$key] + 1)) "$OUT/$name.digest" |
        awk '{ split($2, h, ":"); if (h[2] >= 2) found = 1 } END { exit !found }'; then
        touch "$OUT/$name.joined-$k"
      fi
    done
  done
}

# Says once of each game that it has ended while the soak still plays.
declare -A ended
note_ended() {
  local name
  for name in "${games[@]}"; do
    [ -n "${pids[$name]:-}" ] && [ -z "${ended[$name]:-}" ] && [ "$name" != "$killed" ] || continue
    kill -0 "${pids[$name]}" 2> /dev/null && continue
    ended[$name]=$((SECONDS - began))
    echo "soak: $name ended early, at ${ended[$name]} s: $(head -c 500 "$OUT/$name.err")"
  done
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
$(join_lines "$name" 0)")
done
began=$SECONDS
start_game g0 "${scripts[g0]}"
await_shots 60 room-open
joins=0 leaves=0 killed=""
for name in "${games[@]:1}"; do
  until [ $((SECONDS - began)) -ge $((join_after + ${name#g})) ]; do
    admit_joins
    sleep 0.1
  done
  start_game "$name" "${scripts[$name]}"
  joins=$((joins + 1))
done
for name in "${leavers[@]}"; do
  for _ in $(leave_times "$name"); do leaves=$((leaves + 1)) joins=$((joins + 1)); done
done

# Play: the stop and the kill at their moments, the joins let on, figures
# every 5 s. A game that has ended by then is reported, not stopped or killed.
stopped_for=0 stop_done="" sampled=-5
while [ $((SECONDS - began)) -lt "$length" ]; do
  now=$((SECONDS - began))
  note_ended
  if [ -z "$stop_done" ] && [ "$now" -ge "$stop_at" ]; then
    stop_done=1
    if kill -STOP "${game_pid[$stopped]:-none}" 2> /dev/null; then
      sleep "$stop_seconds"
      kill -CONT "${game_pid[$stopped]}" 2> /dev/null || true
      stopped_for=$stop_seconds
      echo "soak: $stopped stopped for $stop_seconds s at $now s"
    else
      echo "soak: $stopped had ended before its stop at $now s"
    fi
  fi
  if [ -z "$killed" ] && [ "$now" -ge "$kill_at" ]; then
    sample
    if end_game g0 2> /dev/null; then
      killed=g0
      echo "soak: the host g0 killed at $now s"
    else
      killed="no (it had ended)"
      echo "soak: the host g0 had ended before its kill at $now s"
    fi
  fi
  admit_joins
  if [ $((now - sampled)) -ge 5 ]; then
    sample
    sampled=$now
  fi
  sleep 0.5
done

# The quiet world: every game left shows the same digest, with one hero a
# player, for 5 s in a row.
left=("${games[@]:1}")
declare -A final
echo "soak: play over at $((SECONDS - began)) s; waiting for the quiet world"
agreed=0 same=0 deadline=$((SECONDS + quiet_limit + 20))
while [ $SECONDS -lt $deadline ]; do
  sample
  admit_joins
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

status=0
{ wait "${pids[g0]}"; } 2> /dev/null || status=$?
crashed=0
if [ "$killed" != g0 ] || [ "$status" != 137 ]; then
  crashed=1
  echo "soak: g0 was not killed (exit code $status)"
fi
for name in "${left[@]}"; do
  status=0
  wait "${pids[$name]}" || status=$?
  if [ "$status" != 0 ] || [ -s "$OUT/$name.err" ]; then
    crashed=$((crashed + 1))
    echo "soak: $name: exit code $status: $(head -c 2000 "$OUT/$name.err")"
  fi
done

echo "soak: ${#games[@]} machines; $joins joins, $leaves leaves; $paused paused 30 s at $pause_at s;" \
  "$stopped stopped $stopped_for s at $stop_at s; host killed: ${killed:-no} at $kill_at s"
for name in "${games[@]}"; do
  printf 'soak: %s cpu %6.1f s  peak memory %6.1f MiB  digest %s\n' "$name" "${cpu[$name]:-0}" "${rss[$name]:-0}" \
    "${final[$name]:-(killed)}"
done
lives=$(for name in "${left[@]}"; do sed 's/.* life:\([0-9a-f]*\).*/\1/' <<< "${final[$name]}"; done | sort -u | wc -l)
echo "soak: the heroes' life: $lives different digests among ${#left[@]} machines (not required to agree)"
if [ $agreed == 1 ] && [ $crashed == 0 ]; then
  echo "soak: held - the ${#left[@]} machines left agree (at $settled s), nothing crashed"
else
  echo "soak: FAILED - agreed: $agreed, crashed: $crashed"
  exit 1
fi
