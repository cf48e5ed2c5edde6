# The single-player menu, its load page and the story screens, in RGB565 and
# RGB555: title -> single-player menu -> load page -> back to the title; the
# credits from the title, scrolling, and a click back; the prologue scrolling
# and skipped with Esc into the surface world's start and on to play.
source "$(dirname "$0")/lib/common.bash"

menu="wait 100
move 300 190
ldown 300 190
lup 300 190
wait 100
move 300 200
wait 50
shot $OUT/single-menu.png
move 300 260
ldown 300 260
lup 300 260
wait 100
move 300 175
ldown 300 175
lup 300 175
move 420 400
wait 50
shot $OUT/load-page.png
ldown 420 400
lup 420 400
wait 50
move 300 360
ldown 300 360
lup 300 360
wait 100
move 10 10
wait 50
shot $OUT/title-again.png
quit"

credits="wait 100
move 580 460
ldown 580 460
lup 580 460
wait 3000
shot $OUT/credits.png
ldown 300 300
lup 300 300
wait 100
move 10 10
wait 50
shot $OUT/credits-back.png
quit"

prologue="wait 100
move 300 190
ldown 300 190
lup 300 190
wait 100
move 300 190
ldown 300 190
lup 300 190
wait 16000
shot $OUT/prologue.png
key ESC down
wait 100
key ESC up
wait 200
shot $OUT/after-prologue.png"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  for run in menu credits prologue; do
    replay "$dir" "${!run}" OMBREL_PIXELS=$layout
    [ "$status" == 0 ] || fail "RGB$layout $run: exit code $status: $(cat "$OUT/stderr")"
    [ -s "$OUT/stderr" ] && fail "RGB$layout $run: standard error: $(cat "$OUT/stderr")"
  done
  # The Esc went on to the game: the program ran on after it.
  [ -f "$OUT/after-prologue.png" ] || fail "RGB$layout: the program ended after the prologue"
  rm "$OUT/after-prologue.png"
  for shot in single-menu load-page title-again credits credits-back prologue; do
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
def lit(px): return px[0] > 110
def unlit(px): return 20 < px[0] < 90 and px[2] < 40
def bright_in(px, x0, y0, x1, y1):
    """Count of light text pixels in a rectangle."""
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if min(px(x, y)) > 150)

for layout in ('565', '555'):
    # The menu's three buttons (new game hovered) over the title's picture.
    px = load(f'{out}/single-menu-{layout}.png')
    check(lit(px(230, 165)), f'{layout}: new game lit {px(230, 165)}')
    check(unlit(px(230, 245)), f'{layout}: load unlit {px(230, 245)}')
    check(unlit(px(230, 341)), f'{layout}: exit unlit {px(230, 341)}')
    w = px(85, 270)
    check(w[0] > 200 and w[1] > 170, f'{layout}: castle window {w}')

    # The load page: the quarter-bright panel, the selection outline on slot 2,
    # the Exit button's outline, the nine yellow lines.
    px = load(f'{out}/load-page-{layout}.png')
    check(px(116, 180) == px(516, 164) and min(px(116, 180)) > 240, f'{layout}: slot 2 outline {px(116, 180)}')
    check(min(px(382, 400)) > 240, f'{layout}: exit outline {px(382, 400)}')
    check(max(px(146, 400)) < 200, f'{layout}: load outline drawn unhovered {px(146, 400)}')
    sky = px(480, 90)
    check(max(sky) < 40, f'{layout}: the panel is darkened {sky}')
    for slot in range(9):
        y = 108 + 32 * slot
        yellow = sum(1 for yy in range(y, y + 14) for x in range(140, 200)
                     if px(x, yy)[0] > 200 and px(x, yy)[1] > 150 and px(x, yy)[2] < 80)
        check(yellow > 20, f'{layout}: slot {slot} line missing ({yellow})')

    px = load(f'{out}/title-again-{layout}.png')
    check(unlit(px(230, 165)) and unlit(px(230, 389)), f'{layout}: back on the title')
    check(unlit(px(560, 452)), f'{layout}: the title has its credits button {px(560, 452)}')

    # The credits: text in the story area over the title's picture, none
    # outside it.
    px = load(f'{out}/credits-{layout}.png')
    check(bright_in(px, 194, 128, 576, 352) > 200, f'{layout}: credits text')
    check(bright_in(px, 194, 360, 576, 440) < 40, f'{layout}: credits clipped below the story area')
    px = load(f'{out}/credits-back-{layout}.png')
    check(unlit(px(230, 165)), f'{layout}: back on the title after the credits')

    # The prologue: its picture's panel with text rows in both halves.
    px = load(f'{out}/prologue-{layout}.png')
    check(bright_in(px, 118, 128, 310, 352) > 200, f'{layout}: prologue left halves')
    check(bright_in(px, 310, 128, 502, 352) > 100, f'{layout}: prologue right halves')
    check(px(40, 300)[2] > px(40, 300)[0], f'{layout}: prologue picture {px(40, 300)}')

for shot in ('single-menu', 'load-page', 'credits', 'prologue'):
    a, b = load(f'{out}/{shot}-565.png'), load(f'{out}/{shot}-555.png')
    worst = max(abs(u - v) for y in range(0, 480, 3) for x in range(0, 640, 3) for u, v in zip(a(x, y), b(x, y)))
    check(worst <= 8, f'{shot}: RGB555 differs from RGB565 by {worst}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "front_end: ok"
