# Back through a passage with the same click: a new game, Z (the knight
# alone), the view brought to the start town's west link point (2, 22) by the
# mini-map (view (0, 15)), and a right click on its cell sends the knight
# through to map 13. There it stands below the east link point it came
# through, (28, 12) in the view (17, 6), drawn up into the passage's cell; a
# right click on that cell, screen (384, 224), takes it back to map 14 at once.
source "$(dirname "$0")/lib/common.bash"

script="$NEW_GAME
$(press Z)
wait 200
$(click 524 99)
move 470 10
wait 300
$(rclick 96 256)
move 470 10
until 60000 map 13
wait 1000
shot $OUT/arrived.png
$(rclick 384 224)
move 470 10
until 3000 map 14
wait 500
shot $OUT/back.png
quit"

dir=$(work_copy data)
replay "$dir" "$script"
[ "$status" == 0 ] || fail "exit code $status: $(cat "$OUT/stderr")"
[ -s "$OUT/stderr" ] && fail "standard error: $(cat "$OUT/stderr")"
for shot in arrived back; do
  [ -f "$OUT/$shot.png" ] || fail "no $shot.png"
done

# The knight's selection marker, a bright green ring on its cell: below the
# arch on map 13, then below the west arch of map 14, cell (2, 23), in the
# view (0, 16) that followed it there; both at screen rows 240-271.
check_shots <<'PY' || exit 1
from shots import *
ring = lambda p: p[1] > 190 and p[1] > p[0] + 100 and p[1] > p[2] + 100
s = {n: load(f'{OUT}/{n}.png') for n in ('arrived', 'back')}
marker = lambda name, x: count(s[name], x, 240, x + 32, 272, ring)
check(marker('arrived', 368) > 60, f'the knight below the arch on map 13 ({marker("arrived", 368)})')
check(marker('back', 80) > 60, f'the knight below the west arch of map 14 ({marker("back", 80)})')
finish()
PY
echo "passage_back: ok"
