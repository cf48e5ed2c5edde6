# The first hero shops, in RGB565 and RGB555: a new game on map 14, a click on
# its portrait selects the first hero alone, a right click sends it to the
# shopkeeper beside the start. Shots: the face, the name and the greeting half
# typed, then fully typed with its choices; the buy choice opens the goods
# rows with their prices; buying the first row changes the money line; the
# exit row closes the box.
source "$(dirname "$0")/lib/common.bash"

shop="wait 100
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
shot $OUT/start.png
move 555 250
ldown 555 250
lup 555 250
wait 100
move 192 135
rdown 192 135
rup 192 135
move 470 10
wait 2500
shot $OUT/half.png
wait 3000
shot $OUT/full.png
move 150 270
ldown 150 270
lup 150 270
move 470 10
wait 500
shot $OUT/goods.png
move 150 270
ldown 150 270
lup 150 270
move 470 10
wait 500
shot $OUT/bought.png
move 105 398
ldown 105 398
lup 105 398
move 470 10
wait 500
shot $OUT/closed.png
quit"

shots="start half full goods bought closed"
for layout in 565 555; do
  dir=$(work_copy data-$layout)
  replay "$dir" "$shop" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
  for shot in $shots; do
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
done

python3 - "$OUT" "$LIB" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from png import load

out = sys.argv[1]
errors = []
def check(cond, what):
    if not cond: errors.append(what)

def bright(px, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if min(px(x, y)) > 200)

def yellow(px, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if px(x, y)[0] > 200 and px(x, y)[1] > 150 and px(x, y)[2] < 80)

def red(px, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if px(x, y)[0] > 200 and px(x, y)[1] < 140 and px(x, y)[2] < 140)

def differs(a, b, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if a(x, y) != b(x, y))

for layout in ('565', '555'):
    s = {n: load(f'{out}/{n}-{layout}.png') for n in 'start half full goods bought closed'.split()}
    # The face at (32, 114) and the name beside it.
    check(differs(s['start'], s['half'], 34, 116, 102, 184) > 1000, f'{layout}: the face shows')
    check(yellow(s['half'], 110, 176, 160, 194) > 20, f'{layout}: the name shows')
    # The greeting grows from half to fully typed; the choices follow it.
    half, full = bright(s['half'], 40, 228, 440, 248), bright(s['full'], 40, 228, 440, 248)
    check(0 < half < full, f'{layout}: the line half then fully typed ({half}, {full})')
    check(bright(s['half'], 120, 262, 300, 344) == 0 and bright(s['full'], 120, 262, 300, 344) > 100,
          f'{layout}: the choices after the line')
    # The goods: names at x 120 and prices at x 320, the money line on the exit row.
    check(bright(s['goods'], 120, 262, 200, 312) > 50, f'{layout}: the goods rows')
    check(bright(s['goods'], 320, 262, 370, 312) > 20, f'{layout}: the prices')
    check(bright(s['goods'], 330, 390, 400, 408) > 10, f'{layout}: the money line')
    # Buying changes the money line, and 100 - 60 leaves too little for any
    # row: the first row's name turns from white to the disabled red.
    check(differs(s['goods'], s['bought'], 330, 390, 400, 408) > 10, f'{layout}: the money after buying')
    check(red(s['goods'], 120, 262, 200, 280) == 0 and red(s['bought'], 120, 262, 200, 280) > 20,
          f'{layout}: the rows out of reach after buying')
    # The exit row closes the box: no text left in it.
    check(bright(s['closed'], 40, 228, 440, 408) < 30 and yellow(s['closed'], 110, 176, 160, 194) == 0,
          f'{layout}: the box closed')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "shop: ok"
