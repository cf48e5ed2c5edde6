# Three games on 127.0.0.1 through the real lobby in real time: a host opens a
# room for two, a guest and a third player list it, the third joins and fills
# it, and the guest, its list still showing the room, presses "들어 가기" and
# is refused. The guest's list goes on refreshing by itself: within 3 s the
# full room is gone from it and "들어 가기" is disabled again.
source "$(dirname "$0")/lib/common.bash"
source "$LIB/network.bash"

# The mouse away from the buttons, then a shot.
shot_aside() { printf 'move 600 450\nwait 50\n%s\n' "$(shot "$1")"; }

# A game that fails ends the others soon rather than at the common limit.
limit=60
p=$(port)
h="$(to_sessions 미르; echo wait 30; host_room)
wait 300
$(shot room-open)
$(awaits g-gone)"

# The guest shoots its list before "방 보기" (join disabled) and once the room
# is listed (join enabled); the third joins once the guest has the room
# listed, and the guest presses join as soon as the third is in.
g="$(to_sessions 가람 '180 268')
$(shot_aside g-start)
$(click 130 364)
$(awaits room-open)
$(waitfor sessions 1)
$(shot_aside g-listed)
$(awaits t-in)
$(click 385 364)
$(shot_aside g-refused)
# The room gone within 3 s, or the guest fails.
until 3000 sessions 0
$(shot_aside g-gone)"

t="$(to_sessions 누리)
$(click 130 364)
$(awaits g-listed)
$(waitfor sessions 1)
$(click 200 160)
wait 100
$(click 385 364)
$(shot t-in)
$(waitfor players 2)
$(awaits g-gone)"

for name in host guest third; do work_copy $name > /dev/null; done
start host 565 $p "$h"
start guest 555 $p "$g"
start third 565 $p "$t"
finish_games guest third host

text_png textrefused 565 100 100 "방에 들어갈 수 없습니다" default

check_shots <<'PY' || exit 1
from network_shots import *

s = {n: load(f'{out}/{n}.png') for n in 'g-start g-listed g-refused g-gone'.split()}

# The status line says the join was refused; the button is the disabled one
# of the dialog's start again, not the enabled one of the listing.
check(find_text(s['g-refused'], 'refused', 385, 275, 396, 286), 'the guest is not told that the join was refused')
JOIN = (330, 350, 440, 378)
check(differs(s['g-listed'], s['g-start'], *JOIN) > 0, 'join looks the same enabled and disabled')
check(differs(s['g-gone'], s['g-start'], *JOIN) == 0, 'join is not disabled once the room is gone')

finish()
PY
echo "network_refused_join: ok"
