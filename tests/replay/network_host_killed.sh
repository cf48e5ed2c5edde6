# Four games on 127.0.0.1 through the real lobby in real time: a host and
# three clients; the host is killed and the others go on, one of them the host.
source "$(dirname "$0")/lib/common.bash"
source "$LIB/network.bash"

# A room for four; the host is killed 12 s in (timeout's SIGKILL), the three
# others play on with one of them the host. Each shoots at 24 s and stays
# until 27 s, so that no one's leaving at the end shows in another's shot.
p=$(port)
h="$(to_sessions 미르; echo wait 30; host_room 4)"
h=$(at 30000 "$h" "")
a="wait 1000
$(to_sessions 가람 '180 268')
$(join_room)"
a=$(at 24000 "$a" "$(shot a-alone)")
a=$(at 27000 "$a" "")
b="wait 1500
$(to_sessions 누리)
$(join_room)"
b=$(at 24000 "$b" "$(shot b-alone)")
b=$(at 27000 "$b" "")
d="wait 2000
$(to_sessions 다온 '180 268')
$(join_room)"
d=$(at 24000 "$d" "$(shot d-alone)")
d=$(at 27000 "$d" "")
signal=KILL limit=12 start host2 565 $p "$h"
start a 555 $p "$a"
start b 565 $p "$b"
start d 555 $p "$d"
status=0
{ wait "${pids[host2]}"; } 2> /dev/null || status=$?
[ "$status" == 137 ] || fail "host2: exit code $status, not killed: $(cat "$OUT/host2.err")"
finish_games a b d

draw_network_texts

check_shots <<'PY' || exit 1
from network_shots import *

s = {n: load(f'{out}/{n}.png') for n in 'a-alone b-alone d-alone'.split()}

# Four players, the host killed: each sees it go, exactly one takes over, and
# each plays on with both others.
owners = 0
names = {GARAM: '가람', NURI: '누리', DAON: '다온'}
for who, others in (('a', (NURI, DAON)), ('b', (GARAM, DAON)), ('d', (GARAM, NURI))):
    px = s[f'{who}-alone']
    check(message(px, LEFT_MIR), f'{who} does not see the host go')
    owners += message(px, OWNER)
    missing = [names[other] for other in others if not panel_name(px, other)]
    check(not missing, f'{who} no longer lists {missing}')
check(owners == 1, f'{owners} machines took over the room')

finish()
PY
echo "network_host_killed: ok"
