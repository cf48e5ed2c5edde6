# A data folder whose gauge picture is shorter than the gauges (10 rows of
# 72), in RGB565 and RGB555: the portraits show as much of it as there is,
# and nothing is drawn outside them: the rest of the screen is as with the
# full picture.
source "$(dirname "$0")/lib/common.bash"

script="$NEW_GAME
wait 500
shot $OUT/panel.png"
for layout in 565 555; do
  set=icon1.gos
  [ $layout == 555 ] && set=icon10.gos
  for kind in full short; do
    dir=$(work_copy $kind-$layout)
    if [ $kind == short ]; then
      python3 "$LIB/gos.py" shorten "$dir/img/$set" 8 10 || fail "cannot rewrite $set"
    fi
    replay "$dir" "$script" OMBREL_PIXELS=$layout
    [ "$status" == 0 ] || fail "RGB$layout, $kind gauge: exit code $status: $(cat "$OUT/stderr")"
    [ -s "$OUT/stderr" ] && fail "RGB$layout, $kind gauge: standard error: $(cat "$OUT/stderr")"
    mv "$OUT/panel.png" "$OUT/panel-$kind-$layout.png"
  done
done

check_shots <<'CHECK'
from shots import *

PORTRAITS = [(503, top, 607, top + 75) for top in PORTRAIT_TOPS]


def in_portrait(x, y):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in PORTRAITS)


for layout in LAYOUTS:
    full, short = (load(f'{OUT}/panel-{kind}-{layout}.png') for kind in ('full', 'short'))
    outside = [(x, y) for y in range(480) for x in range(640) if not in_portrait(x, y) and full(x, y) != short(x, y)]
    check(not outside, f'RGB{layout}: {len(outside)} pixels differ outside the portraits, from {outside[:3]}')
    # At full life the empty part covers only the gauge's cap, which the
    # portrait frame shows too: the short picture changes no pixel.
    check(differs(full, short, 0, 0, 640, 480) == 0, f'RGB{layout}: the short gauge picture changed the portraits')
finish()
CHECK
echo "small pictures: ok"
