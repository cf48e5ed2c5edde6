# The menu bar and the inventory view, in RGB565 and RGB555: a new game on
# map 14, the first hero selected by its portrait. Each button but the game
# menu opens its view by a click and by its key (character view, hot-bar,
# quest list, world map). In the character view the armour comes off the
# doll into the equipment list and goes back on; on the grid a Shift press
# splits the potions and half of them goes onto the belt. The veteran beside
# the shops gives 650 experience: the second level with five points, one of
# which goes to HEALTH.
source "$(dirname "$0")/lib/common.bash"

click() { printf 'move %s %s\nldown %s %s\nlup %s %s\nwait 300\nmove 600 300\nwait 200\n' "$1" "$2" "$1" "$2" "$1" "$2"; }
press() { printf 'key %s down\nwait 100\nkey %s up\nwait 300\n' "$1" "$1"; }

panels="wait 100
move 300 190
ldown 300 190
lup 300 190
wait 100
move 300 190
ldown 300 190
lup 300 190
wait 500
key ESC down
wait 100
key ESC up
wait 500
move 555 250
ldown 555 250
lup 555 250
move 600 300
wait 300
shot $OUT/start.png
$(click 115 460)
shot $OUT/char-click.png
$(click 115 460)
$(click 180 460)
shot $OUT/hotbar-click.png
$(click 244 460)
shot $OUT/quest-click.png
$(click 244 460)
$(click 308 460)
shot $OUT/world-click.png
$(click 308 460)
$(press I)
shot $OUT/char-key.png
$(press I)
$(press U)
shot $OUT/hotbar-key.png
$(press R)
shot $OUT/quest-key.png
$(press R)
$(press W)
shot $OUT/world-key.png
$(press W)
shot $OUT/map.png
$(press I)
move 60 140
ldown 60 140
lup 60 140
move 90 300
wait 300
shot $OUT/doll-off.png
$(click 200 350)
shot $OUT/in-list.png
$(click 100 330)
$(click 60 140)
wait 2000
shot $OUT/back-on.png
$(press S)
shot $OUT/grid.png
key SHIFT down
$(click 108 292)
key SHIFT up
wait 100
$(click 336 292)
shot $OUT/split.png
$(press A)
$(press I)
move 192 340
rdown 192 340
rup 192 340
move 600 300
wait 3000
shot $OUT/talk.png
ldown 600 300
lup 600 300
wait 500
ldown 600 300
lup 600 300
wait 1000
$(press I)
shot $OUT/points.png
$(click 320 145)
shot $OUT/spent.png
quit"

shots="start char-click hotbar-click quest-click world-click char-key hotbar-key quest-key world-key map
       doll-off in-list back-on grid split talk points spent"
run_layouts "$panels" $shots

check_shots <<'PY' || exit 1
from shots import *

out = OUT

def differs(a, b, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if a(x, y) != b(x, y))

def count(px, x0, y0, x1, y1, test):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

label = lambda p: abs(p[0] - 200) < 12 and abs(p[1] - 180) < 12 and abs(p[2] - 130) < 12
white = lambda p: min(p) > 230
yellow = lambda p: p[0] > 230 and p[1] > 220 and p[2] < 170

names = ('start char-click hotbar-click quest-click world-click char-key hotbar-key quest-key world-key map '
         'doll-off in-list back-on grid split talk points spent').split()
VIEW = (16, 16, 464, 464)
ABOVE_TIPS = (16, 16, 464, 420)  # the menu bar's tooltip stays while a key's flag is set
DOLL = (16, 16, 164, 244)
LIST = (51, 274, 431, 420)
for layout in ('565', '555'):
    s = {n: load(f'{out}/{n}-{layout}.png') for n in names}
    # Each view by click and by key: the character sheet's labels, the hot-bar
    # frame, the quest list over the map, the world map.
    for how in ('click', 'key'):
        char = s[f'char-{how}']
        check(count(char, 160, 20, 464, 260, label) > 300, f'{layout}: the sheet by {how}')
        check(count(s['start'], 160, 20, 464, 260, label) < 30, f'{layout}: no sheet at the start')
        check(differs(char, s['start'], *DOLL) > 5000, f'{layout}: the doll by {how}')
        check(differs(s[f'quest-{how}'], s['start'], *VIEW) > 20000, f'{layout}: the quest list by {how}')
        check(differs(s[f'world-{how}'], s['start'], *VIEW) > 100000, f'{layout}: the world map by {how}')
    check(differs(s['char-click'], s['char-key'], *ABOVE_TIPS) == 0, f'{layout}: one character view by click and key')
    check(differs(s['world-click'], s['world-key'], *ABOVE_TIPS) == 0, f'{layout}: one world map by click and key')
    # The hot-bar: on by the click, off again by U.
    check(differs(s['hotbar-click'], s['start'], 95, 0, 447, 16) > 500, f'{layout}: the hot-bar on by click')
    check(differs(s['hotbar-key'], s['start'], 95, 0, 447, 16) == 0, f'{layout}: the hot-bar off by U')
    check(differs(s['map'], s['world-key'], *VIEW) > 100000, f'{layout}: W closes the world map')
    # The armour: off the doll onto the cursor, into the list, back on.
    check(differs(s['doll-off'], s['char-key'], 40, 80, 110, 160) > 2000, f'{layout}: the armour off the doll')
    check(differs(s['doll-off'], s['char-key'], 40, 235, 140, 300) > 1000, f'{layout}: the armour on the cursor')
    check(differs(s['in-list'], s['char-key'], 51, 274, 147, 402) > 3000, f'{layout}: the armour in the list')
    check(differs(s['in-list'], s['doll-off'], 40, 80, 110, 160) == 0, f'{layout}: the doll still bare')
    check(differs(s['back-on'], s['char-key'], *DOLL) == 0, f'{layout}: the armour back on the doll')
    check(differs(s['back-on'], s['char-key'], *LIST) == 0, f'{layout}: the list empty again')
    # The split: two potions stay in cell 1, two go to belt cell 7, alike.
    # A belt cell's 36x36 frame starts 3 pixels left of its icon.
    cell = lambda px, i: [px(x, y) for y in range(272, 308) for x in range(48 + 38 * i, 48 + 38 * i + 36)]
    check(cell(s['grid'], 7) != cell(s['split'], 7), f'{layout}: potions in belt cell 7')
    check(cell(s['grid'], 1) != cell(s['split'], 1), f'{layout}: fewer potions in cell 1')
    check(cell(s['split'], 1) == cell(s['split'], 7), f'{layout}: the two halves alike')
    # The veteran's talk; then five points: the "+" buttons and the yellow
    # count right of the grey plate, HEALTH's value and the count change with
    # a press.
    check(count(s['talk'], 40, 290, 440, 312, white) > 40, f'{layout}: the veteran talks')
    check(count(s['points'], 304, 135, 338, 260, lambda p: p[0] > 200 and p[2] < 120) > 500,
          f'{layout}: the "+" buttons')
    check(count(s['points'], 338, 112, 360, 128, yellow) > 5, f'{layout}: the unspent points')
    check(differs(s['points'], s['char-key'], 240, 56, 262, 72) > 5, f'{layout}: the second level')
    check(differs(s['points'], s['spent'], 266, 138, 288, 154) > 5, f'{layout}: HEALTH raised')
    check(differs(s['points'], s['spent'], 338, 112, 360, 128) > 5, f'{layout}: a point spent')
    check(differs(s['points'], s['spent'], 266, 164, 288, 260) == 0, f'{layout}: the other values kept')

finish()
PY
echo "panels: ok"
