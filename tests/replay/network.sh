# A network game across processes on 127.0.0.1, each with its own copy of the
# data set, through the real lobby in real time. Part one: a host (RGB565)
# opens a room, a client (RGB555) lists and joins it; each machine shows both
# heroes and the client's hero walking; the weak monster that fights the
# host's hero is killed by it and dead on both; "hi" typed
# on the client reaches the host as "가람> hi"; the client quits through the
# in-game menu (its hero written to MULTISAV.001) and joins again with that
# hero; the host quits, the client announces "< 이 방 주인이 되었습니다 >",
# plays on and takes a new joiner. (A host killed: network_host_killed.sh.)
source "$(dirname "$0")/lib/common.bash"
source "$LIB/network.bash"

# The games meet by events: each waits for the other's shot ("await") where
# it must act after it, and for what its own game reports (waitfor: the rooms
# listed, the players in the game, a line of the message window), so a slow
# or busy machine only makes the run longer.
# Part one. The host's monsters are rolled on its clock, which then draws its
# start point: 30 ms more puts its hero on (944,528), five cells south of the
# client's first hero at (944,368), each in the other's view. The weak monster
# by the start points comes to the host's hero and fights it from about 8 s:
# the host shoots it then, the client as soon as it sees it. Once the client is
# in, the host lets the fight go on 1.5 s before the client walks, so that the
# monster is dead when both shoot the walk's end.
p=$(port)
h="$(to_sessions 미르; echo wait 30; host_room)
wait 300
$(shot room-open)"
h=$(at 8500 "$h" "$(shot h-fight)
$(awaits c-in)
$(waitfor message '가람 >이 들어왔습니다')
wait 1500
$(shot h-before)
$(awaits c-after)
wait 200
$(shot h-after)
$(waitfor message '가람> hi')
wait 200
$(shot h-chat)
$(waitfor message '가람 >이 나갔습니다')
$(waitfor message '가람 >이 들어왔습니다')
$(waitfor players 2)
wait 500
$(shot h-rejoined)
$(quit_game)
$(shot h-title)")

# The client lists the rooms while the host opens its own, joins once it is
# listed and is in once it shows the host's hero, walks once the host has
# shot it standing, and after the chat line quits through the in-game menu and
# back: the title's multiplayer button, a shot of the hero selection, then
# (to_sessions without its first click) the choose button on the saved hero
# in slot 0, the connection, the join. With the host gone it is the host and
# walks on; a third player, listing the rooms meanwhile, joins it.
c="$(to_sessions 가람 '180 268')
$(click 130 364)
$(awaits room-open)
$(waitfor sessions 1)
$(click 200 160)
wait 100
$(click 385 364)
$(waitfor players 2)
wait 500
$(shot c-in)
$(awaits h-fight)
$(shot c-fight)
$(awaits h-before)
$(shot c-before)
$(rclick 180 330)
wait 4900
$(shot c-after)
$(awaits h-after)
wait 1000
$(say hi)
wait 300
$(shot c-said)
$(quit_game)
$(printf 'wait 200\n%s\nwait 300\n' "$(click 300 260)")
$(shot c-select)
$(to_sessions | tail -n +5)
$(join_room)
wait 500
$(shot c-rejoined)
$(awaits h-title)
$(waitfor message '미르 >이 나갔습니다')
$(waitfor message '이 방 주인이 되었습니다')
wait 200
$(shot c-owner)
$(rclick 256 330)
$(awaits j-joined)
$(waitfor message '누리 >이 들어왔습니다')
$(waitfor players 2)
wait 500
$(shot c-joined)
wait 1000"

j="$(to_sessions 누리)
$(click 130 364)
$(awaits c-owner)
$(waitfor sessions 1)
$(click 200 160)
wait 100
$(click 385 364)
$(waitfor players 2)
wait 500
$(shot j-joined)
$(awaits c-joined)"

for name in host client joiner; do work_copy $name > /dev/null; done
start host 565 $p "$h"
start client 555 $p "$c"
start joiner 565 $p "$j"
finish_games host client joiner
[ -f "$OUT/client/MULTISAV.001" ] || fail "the client's hero was not saved on quitting"

draw_network_texts

check_shots <<'PY' || exit 1
from network_shots import *

s = {n: load(f'{out}/{n}.png') for n in
     'h-fight c-fight h-before h-after c-before c-after h-chat c-select h-rejoined c-owner c-joined j-joined'.split()}

# Joined: the host announces the client; each machine's party panel names the
# other player; the host's hero stands five cells south of the client's.
check(message(s['h-before'], JOINED), 'the host does not announce the client')
check(panel_name(s['h-before'], GARAM), 'the host does not list the client')
check(panel_name(s['c-before'], MIR), 'the client does not list the host')
red = lambda p: p[0] > 180 and p[1] < 60 and p[2] < 60
# (Its red shirt, within three cells: it fights the monster that comes to it.)
check(count(s['h-before'], 160, 160, 352, 280, red) > 50, 'the host hero is not on the host')
check(count(s['c-before'], 160, 320, 352, 440, red) > 50, 'the host hero is not on the client')

# The weak monster by the start points fights the host's hero, on both
# machines, and is killed by it (the host decides): gone from both (a dark
# corpse is left). Its red is the hero's shirt's, some 450 pixels beside the
# shirt's 90.
for m, top in (('h', 160), ('c', 320)):
    alive = count(s[f'{m}-fight'], 128, top, 384, top + 120, red)
    dead = count(s[f'{m}-after'], 128, top, 384, top + 120, red)
    check(alive > 300 and dead < 200, f'{m}: the monster is not alive, then dead ({alive}, {dead})')

# The client's hero, walking: the same steps on both machines, five cells
# (160 px) apart on the screens.
hb, ha, cb, ca = (blue_centre(s[n]) for n in ('h-before', 'h-after', 'c-before', 'c-after'))
check(None not in (hb, ha, cb, ca), f'the client hero is missing: {hb} {ha} {cb} {ca}')
if None not in (hb, ha, cb, ca):
    moved_h = (ha[0] - hb[0], ha[1] - hb[1])
    moved_c = (ca[0] - cb[0], ca[1] - cb[1])
    check(abs(moved_c[0]) + abs(moved_c[1]) > 60, f'the client hero did not walk: {moved_c}')
    check(abs(moved_h[0] - moved_c[0]) < 8 and abs(moved_h[1] - moved_c[1]) < 8,
          f'the host saw the client hero walk {moved_h}, the client {moved_c}')
    check(abs(ca[0] - ha[0]) < 4 and abs(ca[1] - ha[1] - 160) < 8, f'the client hero at {ha} on the host, {ca} on the client')

# The chat line, as the host draws it.
check(message(s['h-chat'], CHAT), 'the host does not show "가람> hi"')

# The saved hero in the hero selection's first slot, then back in the game.
check(find_text(s['c-select'], GARAM, 360, 100, 420, 124), 'the saved hero is not in slot 1')
name = open(f'{out}/client/MULTISAV.001', 'rb').read()[20:40].split(b'\0')[0]
check(name == '가람'.encode('cp949'), f'the hero file holds {name!r}')
check(message(s['h-rejoined'], LEFT) and message(s['h-rejoined'], JOINED), 'the host did not see the client leave and come back')

# The host gone: the client is the host, plays on and takes a new player.
check(message(s['c-owner'], LEFT_MIR) and message(s['c-owner'], OWNER), 'the client did not become the host')
check(message(s['c-joined'], JOINED_NURI), 'the new host does not announce the joiner')
check(panel_name(s['c-joined'], NURI), 'the new host does not list the joiner')
check(panel_name(s['j-joined'], GARAM), 'the joiner does not list the new host')
check(blue_centre(s['c-owner']) != blue_centre(s['c-joined']), 'the new host\'s hero did not walk')

finish()
PY
echo "network: ok"
