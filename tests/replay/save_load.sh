# Loading a single-player save from the single-player menu, in RGB565 and
# RGB555. make_save writes the save of a new game with the game's own code
# into slot 1 and a copy cut short by a byte into slot 3. The load page lists
# both by their headers; Load on slot 1 starts the saved game (one step, a
# shot); Load on slot 3 is refused with the message at (197,456), the file and
# the reason on standard error, and the page stays as it was.
source "$(dirname "$0")/lib/common.bash"

MAKE_SAVE=$(dirname "$OMBREL")/make_save

to_load_page="wait 100
move 300 190
ldown 300 190
lup 300 190
wait 100
move 300 260
ldown 300 260
lup 300 260
wait 100"

load="$to_load_page
move 300 144
ldown 300 144
lup 300 144
move 10 10
wait 50
shot $OUT/load-page.png
move 200 400
wait 50
ldown 200 400
lup 200 400
move 470 10
wait 100
shot $OUT/loaded.png
wait 1000
shot $OUT/later.png
quit"

corrupt="$to_load_page
move 300 208
ldown 300 208
lup 300 208
move 200 400
wait 50
shot $OUT/before.png
ldown 200 400
lup 200 400
wait 50
shot $OUT/refused.png
quit"

new_game="wait 100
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
wait 40
shot $OUT/new.png
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  "$MAKE_SAVE" "$dir" 1 || fail "make_save"
  head -c -1 "$dir/OMBRESAV.002" > "$dir/OMBRESAV.004"
  replay "$dir" "$load" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout load: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout load: standard error: $(cat "$OUT/stderr")"
  replay "$dir" "$corrupt" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout corrupt: exit code $status: $(cat "$OUT/stderr")"
  grep -q "OMBRESAV.004: .*quest table short" "$OUT/stderr" || fail "RGB$layout corrupt: standard error: $(cat "$OUT/stderr")"
  replay "$(work_copy data-new-$layout)" "$new_game" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout new game: exit code $status: $(cat "$OUT/stderr")"
  for shot in load-page loaded later before refused new; do
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
done
check_shots <<'PY' || exit 1
from shots import *

out = OUT

def text(p):
    return p[0] > 200 and p[1] > 150 and p[2] < 80

def row(px, slot):
    return [[text(px(x, y)) for x in range(140, 520)] for y in range(100 + 32 * slot + 6, 100 + 32 * slot + 22)]

def count(px, x0, y0, x1, y1, test):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))

for layout in ('565', '555'):
    page = load(f'{out}/load-page-{layout}.png')
    empty = count(page, 140, 106, 520, 122, text)
    saved = count(page, 140, 138, 520, 154, text)
    # Slot 1 lists the saved game's line, longer than "비어있음"; the damaged
    # copy in slot 3 lists the same line (its header is whole).
    check(saved > 3 * empty > 0, f'{layout}: the saved line ({saved} against {empty})')
    check(row(page, 1) == row(page, 3), f'{layout}: slot 3 lists as slot 1')
    check(row(page, 2) == row(page, 0), f'{layout}: slot 2 is empty')

    # Loaded: the play screen on map 14 at the view (39,26), the three heroes
    # where the new game puts them: the view matches a new game's but for the
    # things that move.
    loaded, new = load(f'{out}/loaded-{layout}.png'), load(f'{out}/new-{layout}.png')
    same = sum(1 for y in range(16, 464, 2) for x in range(16, 464, 2) if loaded(x, y) == new(x, y))
    check(same > 0.9 * 224 * 224, f'{layout}: the loaded view matches the new game ({same})')
    check(loaded(5, 5) != (0, 0, 0) and loaded(630, 300) != (0, 0, 0), f'{layout}: the frame')
    later = load(f'{out}/later-{layout}.png')
    check(any(min(later(x, y)) > 200 for x in range(498, 519) for y in range(16, 26)), f'{layout}: the day 101')

    # Refused: the message at (197,456) and nothing else changed (but the
    # cursor's frame at the pointer).
    before, refused = load(f'{out}/before-{layout}.png'), load(f'{out}/refused-{layout}.png')
    check(count(refused, 197, 456, 640, 472, text) > 100, f'{layout}: the message')
    check(count(before, 197, 456, 640, 472, text) == 0, f'{layout}: no message before')
    changed = sum(1 for y in range(0, 480) for x in range(0, 640)
                  if not (197 <= x < 640 and 452 <= y < 476) and not (200 <= x < 232 and 400 <= y < 432)
                  and refused(x, y) != before(x, y))
    check(changed == 0, f'{layout}: only the message changed ({changed})')

finish()
PY
echo "save_load: ok"
