# Start-up on the project's data set reaches the title screen, in RGB565 and in
# RGB555: the menu picture, the four buttons, the hovered button lit, the
# cursor; the exit button ends the program with code 0. A missing sprite file
# stops start-up with its own text.
source "$(dirname "$0")/lib/common.bash"

script="wait 100
move 300 190
wait 50
shot $OUT/single-hover.png
move 300 420
wait 50
shot $OUT/exit-hover.png
ldown 300 420
lup 300 420
wait 200"

# RGB565 reads NAME.gos and RGB555 reads NAME0.gos: each runs without the
# other's files; the shadow sets (hero NAME-d, enemy-Xd) serve both layouts.
for layout in 565 555; do
  dir=$(work_copy data-$layout)
  for f in "$dir"/img/*.gos; do
    name=$(basename "$f" .gos)
    case "$name" in
      *-d|enemy-?d) ;;
      *0) [ $layout == 565 ] && rm "$f" ;;
      *) [ $layout == 555 ] && rm "$f" ;;
    esac
  done
  replay "$dir" "$script" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  for shot in single-hover exit-hover; do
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

# Plate pixels of the four buttons (4 rows under each top edge); lit plates are
# bright orange, unlit ones dark brown.
buttons = {'single': (230, 165), 'multi': (230, 245), 'exit': (230, 389), 'credits': (560, 452)}
def lit(px): return px[0] > 110
def unlit(px): return 20 < px[0] < 90 and px[2] < 40

for layout in ('565', '555'):
    for shot, hovered, mouse in (('single-hover', 'single', (300, 190)), ('exit-hover', 'exit', (300, 420))):
        name = f'{shot}-{layout}'
        px = load(f'{out}/{name}.png')
        # The menu picture: a lit castle window and the night sky.
        w = px(85, 270)
        check(w[0] > 200 and w[1] > 170 and w[2] < 120, f'{name}: castle window {w}')
        check(px(320, 5)[2] > px(320, 5)[0], f'{name}: night sky {px(320, 5)}')
        for button, (x, y) in buttons.items():
            p = px(x, y)
            if button == hovered:
                check(lit(p), f'{name}: {button} should be lit, {p}')
            else:
                check(unlit(p), f'{name}: {button} should be unlit, {p}')
        # The cursor: its pale arrow just below and right of the mouse point.
        mx, my = mouse
        c = px(mx + 2, my + 6)
        check(c[0] > 230 and c[1] > 150, f'{name}: cursor {c}')
        check(px(mx + 14, my + 3) != c, f'{name}: cursor shape')

# RGB555 shows the same picture as RGB565, up to the precision of its green.
for shot in ('single-hover', 'exit-hover'):
    a, b = load(f'{out}/{shot}-565.png'), load(f'{out}/{shot}-555.png')
    worst = max(abs(u - v) for y in range(0, 480, 3) for x in range(0, 640, 3) for u, v in zip(a(x, y), b(x, y)))
    check(worst <= 8, f'{shot}: RGB555 differs from RGB565 by {worst}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY

# A missing sprite file stops start-up with its text.
dir=$(work_copy missing-arms)
rm "$dir/img/arms0.gos"
replay "$dir" "quit" OMBREL_PIXELS=555
expect_stderr "Error: Cannot load arms0.gos"
dir=$(work_copy missing-shadow)
rm "$dir/img/neya-d.gos"
replay "$dir" "quit"
expect_stderr "Error: Cannot load neya-d.gos"
echo "title: ok"
