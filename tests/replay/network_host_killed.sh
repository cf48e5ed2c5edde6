# Four games on 127.0.0.1 through the real lobby in real time: a host and
# three clients; the host is killed and the others go on, one of them the host.
# The steps wait for the games rather than for moments: the clients start once
# the room is open, the host is killed once each client shows all four
# players, and the survivors' shots are searched for the host's leaving, so
# that a slow or busy machine only makes the run longer.
source "$(dirname "$0")/lib/common.bash"
source "$LIB/network.bash"

# The host opens a room for four and plays until it is killed.
p=$(port)
h="$(to_sessions 미르; echo wait 30; host_room 4)
wait 300
$(shot room-open)
wait 100000"

# Each client joins, waits until it shows all four players and then shoots
# every 3 s for 33 s; it stays 15 s more, so that no one's leaving shows in
# another's shots. (A game that falls behind its clock on a busy machine
# catches up later: the long series still reaches past the host's end.)
client() {
  local script="wait $1
$(to_sessions "$3" "${4:-}")
$(join_room 4)
$(shot $2-played)" t
  for t in $(seq 12); do script+=$'\n'"wait 3000"$'\n'"$(shot $2-$t)"; done
  printf '%s\nwait 15000\n' "$script"
}
a=$(client 0 a 가람 '180 268')
b=$(client 500 b 누리)
d=$(client 1000 d 다온 '180 268')
work_copy a > /dev/null
work_copy b > /dev/null
work_copy d > /dev/null
start host2 565 $p "$h"
await_shots 60 room-open
start a 555 $p "$a"
start b 565 $p "$b"
start d 555 $p "$d"
await_shots 90 a-played b-played d-played
sleep 2
status=0
{ end_game host2 && wait "${pids[host2]}"; } 2> /dev/null || status=$?
[ "$status" == 137 ] || fail "host2: exit code $status, not killed: $(cat "$OUT/host2.err")"
finish_games a b d

draw_network_texts

check_shots <<'PY' || exit 1
from network_shots import *

# Four players, the host killed: each sees it go, exactly one takes over, and
# each plays on with both others.
times = range(1, 13)
owners = 0
names = {GARAM: '가람', NURI: '누리', DAON: '다온'}
for who, others in (('a', (NURI, DAON)), ('b', (GARAM, DAON)), ('d', (GARAM, NURI))):
    # The host's leaving, in the first shot that shows its line (shown for 12 s).
    left = next((px for px in (load(f'{out}/{who}-{t}.png') for t in times) if message(px, LEFT_MIR)), None)
    check(left is not None, f'{who} does not see the host go')
    if left is None:
        continue
    owners += message(left, OWNER)
    missing = [names[other] for other in others if not panel_name(left, other)]
    check(not missing, f'{who} no longer lists {missing}')
check(owners == 1, f'{owners} machines took over the room')

finish()
PY
echo "network_host_killed: ok"
