# Talking to a person, in RGB565 and RGB555: a new game on map 14, a small
# rubber band selects one hero, the smith beside the start is right-clicked
# and the hero walks up to him; his talk box opens with his face, his line
# and four choices. "그냥 간다" lights in its band under the mouse and a click
# on it runs the parting line; a click closes the box. A second right click
# runs his BASIC event again from its start.
source "$(dirname "$0")/lib/common.bash"

talk="wait 100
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
move 160 220
ldown 160 220
move 200 250
move 225 285
wait 100
lup 225 285
wait 100
move 256 160
rdown 256 160
rup 256 160
move 470 10
wait 3000
shot $OUT/talk.png
move 200 368
wait 200
shot $OUT/lit.png
ldown 200 368
lup 200 368
move 470 10
wait 1500
shot $OUT/bye.png
ldown 470 10
lup 470 10
wait 1000
shot $OUT/closed.png
move 225 120
rdown 225 120
rup 225 120
move 470 10
wait 2000
shot $OUT/again.png
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  replay "$dir" "$talk" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
  for shot in start talk lit bye closed again; do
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

def count(px, x0, y0, x1, y1, test):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

white = lambda p: min(p) > 230
yellow = lambda p: p[0] > 200 and p[1] > 200 and p[2] < 80

# The box of six lines: text lines at y 424 - 32 * (6 - i), talk at x 40,
# choices at x 120.
def line(px, i, x0, test=white):
    y = 424 - 32 * (6 - i)
    return count(px, x0, y, x0 + 160, y + 16, test)

def brightness(px):
    return sum(sum(px(x, y)) for y in range(210, 430, 4) for x in range(40, 420, 4))

for layout in ('565', '555'):
    start, talk, lit, bye, closed, again = (load(f'{out}/{s}-{layout}.png')
                                            for s in ('start', 'talk', 'lit', 'bye', 'closed', 'again'))
    check(line(start, 0, 40) < 5, f'{layout}: no talk at the start')
    # The talk box darkens the view under it and holds his line and choices.
    check(brightness(talk) < 0.8 * brightness(start), f'{layout}: the darkened box')
    check(line(talk, 0, 40) > 40, f'{layout}: his line ({line(talk, 0, 40)})')
    for i in range(1, 5):
        check(line(talk, i, 120) > 20, f'{layout}: choice {i} ({line(talk, i, 120)})')
        check(line(talk, i, 120, yellow) == 0, f'{layout}: choice {i} unlit with the mouse away')
    # Under the mouse the last choice lights, the others stay white.
    check(line(lit, 4, 120, yellow) > 20, f'{layout}: the hovered choice lights ({line(lit, 4, 120, yellow)})')
    check(all(line(lit, i, 120, yellow) == 0 for i in range(1, 4)), f'{layout}: only the hovered choice lights')
    # Clicked: the parting line replaces the choices.
    check(line(bye, 0, 40) > 20 and line(bye, 0, 40) != line(talk, 0, 40), f'{layout}: the parting line')
    check(all(line(bye, i, 120) == 0 for i in range(1, 5)), f'{layout}: the choices are gone')
    # The box closes on a click and opens again with his BASIC event's start.
    check(line(closed, 0, 40) == 0 and brightness(closed) > 1.2 * brightness(bye), f'{layout}: the box closes')
    check(line(again, 0, 40) == line(talk, 0, 40), f'{layout}: the second talk shows his line again')
    check(all(line(again, i, 120) > 20 for i in range(1, 5)), f'{layout}: the second talk offers the choices')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "talk: ok"
