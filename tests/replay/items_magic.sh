# A hero opens a chest and picks up what falls out, in RGB565 and RGB555: a
# new game on map 14, a click selects the first hero, the arrow key scrolls
# the view to the map's west edge, where a money chest stands at cell (10, 34),
# and a right click on the chest sends the hero to strike it open. Shots every
# 5 s show the closed chest and then the coins on it; a right click on the
# coins picks them up.
source "$(dirname "$0")/lib/common.bash"

shots=7
walk="wait 100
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
move 470 10
wait 100
move 320 285
ldown 320 285
lup 320 285
wait 200
move 470 10
key LEFT down
wait 3000
key LEFT up
wait 200
shot $OUT/chest00.png
move 352 288
rdown 352 288
rup 352 288
move 470 10"
for ((i = 1; i < shots - 1; ++i)); do
  walk+=$'\n'"wait 5000"$'\n'"shot $OUT/chest$(printf %02d $i).png"
done
walk+="
move 352 288
rdown 352 288
rup 352 288
move 470 10
wait 3000
shot $OUT/chest$(printf %02d $((shots - 1))).png
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  replay "$dir" "$walk" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
  for ((i = 0; i < shots; ++i)); do
    shot=chest$(printf %02d $i)
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
done

python3 - "$OUT" "$LIB" "$shots" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from png import load

out, count = sys.argv[1], int(sys.argv[3])
errors = []
def check(cond, what):
    if not cond: errors.append(what)

def near(p, colour, tol=10):
    return all(abs(a - b) <= tol for a, b in zip(p, colour))

CHEST = (206, 162, 57)  # the golden chest's lid
COIN = (231, 190, 57)   # the money that falls out of it
def pixels(px, colour, y0=266, y1=306):  # on the chest's cell, screen (336, 272)-(368, 304)
    return sum(1 for y in range(y0, y1) for x in range(340, 362) if near(px(x, y), colour))

for layout in ('565', '555'):
    shots = [load(f'{out}/chest{i:02d}-{layout}.png') for i in range(count)]
    chest = [pixels(px, CHEST) for px in shots]
    coins = [pixels(px, COIN, 282, 298) for px in shots]  # below the lid's own gold
    check(chest[0] > 150 and coins[0] == 0, f'{layout}: the closed chest in view at the start {chest} {coins}')
    dropped = [i for i, n in enumerate(coins) if n > 30]
    check(dropped and dropped[0] < count - 1, f'{layout}: the coins out of the opened chest {coins}')
    check(coins[-1] == 0, f'{layout}: the coins picked up at the end {coins}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "items_magic: ok"
