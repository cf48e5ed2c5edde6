# A new single-player game, in RGB565 and RGB555: title -> single-player menu
# -> new game -> prologue skipped with Esc -> the play screen on map 14 with
# the three heroes; a rubber band selects them, a right click on a free cell
# sends them there (shots on the way and on arrival). Also: the prologue left
# to run ends on the play screen; a missing "sam.evt" or map file ends the
# new game with its text.
source "$(dirname "$0")/lib/common.bash"

start="wait 100
move 300 190
ldown 300 190
lup 300 190
wait 100
move 300 190
ldown 300 190
lup 300 190
wait 500"

play="$start
key ESC down
wait 100
key ESC up
wait 500
move 470 10
wait 100
shot $OUT/start.png
move 150 215
ldown 150 215
move 250 300
move 360 350
wait 100
shot $OUT/band.png
lup 360 350
wait 100
move 470 10
wait 100
shot $OUT/selected.png
move 400 150
rdown 400 150
rup 400 150
move 470 10
wait 600
shot $OUT/walking.png
wait 3000
shot $OUT/arrived.png
key W down
wait 100
key W up
wait 300
shot $OUT/world.png
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  replay "$dir" "$play" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
  for shot in start band selected walking arrived world; do
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
done

# The prologue runs its 1025 steps (41 s) and hands over to the game.
dir=$(work_copy data-prologue)
replay "$dir" "$start
wait 43000
move 470 10
wait 100
shot $OUT/after-prologue.png
quit"
[ "$status" == 0 ] || fail "prologue: exit code $status: $(cat "$OUT/stderr")"
[ -f "$OUT/after-prologue.png" ] || fail "prologue: no shot"

dir=$(work_copy data-no-evt)
rm "$dir/sam.evt"
replay "$dir" "$start
key ESC down
wait 100
key ESC up
wait 500
quit"
expect_stderr "Error: Cannot load sam.evt"

dir=$(work_copy data-no-map)
rm "$dir/map/a14.map"
replay "$dir" "$start
key ESC down
wait 100
key ESC up
wait 500
quit"
expect_stderr "Error: Cannot load Map Files"

python3 - "$OUT" "$LIB" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from png import load

out = sys.argv[1]
errors = []
def check(cond, what):
    if not cond: errors.append(what)

def marker(p):
    return p[1] > 180 and p[1] > p[0] + 80 and p[2] < 140

def markers(px, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if marker(px(x, y)))

def white(px, x, y):
    return min(px(x, y)) > 240

# The heroes' start cells on the view at (39,26): tiles (48,34), (44,33), (47,35).
starts = [(16 + 32 * (tx - 39) + 16, 16 + 32 * (ty - 26) + 16) for tx, ty in ((48, 34), (44, 33), (47, 35))]
def around(px, cx, cy, r=24):
    return markers(px, cx - r, cy - r // 2, cx + r, cy + r // 2)

for layout in ('565', '555'):
    px = load(f'{out}/start-{layout}.png')
    check(all(around(px, *s) == 0 for s in starts), f'{layout}: nobody selected at the start')
    # The heroes stand on their cells: each start cell shows a figure (not the floor alone).
    px = load(f'{out}/band-{layout}.png')
    check(white(px, 150, 280) and white(px, 360, 280) and white(px, 250, 215), f'{layout}: the rubber band')
    px = load(f'{out}/selected-{layout}.png')
    for s in starts:
        check(around(px, *s) > 20, f'{layout}: hero at {s} selected ({around(px, *s)})')
    check(not white(px, 150, 280), f'{layout}: the band is gone after the release')
    # On the way: the markers have left the start cells but not yet reached the target.
    px = load(f'{out}/walking-{layout}.png')
    target = (400, 150)
    moving = markers(px, 16, 16, 464, 464)
    check(moving > 40, f'{layout}: markers while walking ({moving})')
    check(around(px, *starts[1]) == 0, f'{layout}: the hero at {starts[1]} has left its cell')
    check(markers(px, 340, 100, 464, 200) < markers(load(f'{out}/arrived-{layout}.png'), 340, 100, 464, 200),
          f'{layout}: the heroes get nearer the target')
    # Arrived: all three markers near the target cell, none at the start cells.
    px = load(f'{out}/arrived-{layout}.png')
    near = markers(px, 300, 70, 464, 240)
    check(near > 3 * 20, f'{layout}: the three heroes at the target ({near})')
    check(all(around(px, *s) == 0 for s in starts), f'{layout}: nobody left at the start')
    # The frame around the view, the clock and the menu bar.
    check(px(5, 5) != (0, 0, 0) and px(630, 300) != (0, 0, 0), f'{layout}: the frame around the view')
    check(any(px(x, 20)[0] > 200 and px(x, 20)[2] < 100 for x in range(559, 616)), f'{layout}: the sun')
    check(any(min(px(x, y)) > 200 for x in range(498, 519) for y in range(16, 26)), f'{layout}: the day')
    # W opens the world map: the world's picture fills the view, the side panel stays.
    world = load(f'{out}/world-{layout}.png')
    changed = sum(1 for y in range(20, 440, 8) for x in range(20, 460, 8) if world(x, y) != px(x, y))
    check(changed > 2000, f'{layout}: the world map in the view ({changed})')
    check(world(630, 300) == px(630, 300), f'{layout}: the frame stays on the world map')

px = load(f'{out}/after-prologue.png')
floor = px(100, 100)
check(floor != (0, 0, 0) and max(floor) > 40, f'after the prologue: the map view {floor}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "new_game: ok"
