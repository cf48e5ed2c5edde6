# A single-player game saved and loaded again through the menus, in RGB565 and
# RGB555.
# First run: a new game; the party walks (V selects it, a right click on the
# mini-map sends it); a left click on the mini-map moves the view to the map's
# top, where no hero, person, monster or fountain stands (their frames run on
# counters that no save holds, and monsters wander); Esc, the in-game menu saves into
# slot 1; Esc twice back to the game; the mouse crosses the menu bar (its
# game-menu button stays lit from the Esc until then); V and one step; shot A;
# quit to the title, whose exit button ends the program.
# Second run, in the same folder: the single-player menu's load page lists the
# save as the text renderer draws it, refuses a damaged copy in slot 3 (the
# first hero's tile off its map) with the message at (197,456), then loads
# slot 1; the same mouse and keys as before shot A (V selects the party again:
# a selection is not saved) and shot B equals A, timed to the same step so the
# sun, drawn from the saved clock, matches too. The in-game menu refuses slot 3
# with the message at (121,420), and the game goes on as it was.
source "$(dirname "$0")/lib/common.bash"

esc() { press ESC; printf 'wait 100\n'; }
park() { printf 'move 470 10\nwait 60\n'; }
shot() { printf 'shot %s\n' "$OUT/$1.png"; }

# Map 14 (60x44) lies on the mini-map (488,35)-(616,163) from (522,77).
first="$NEW_GAME
$(press V)
wait 100
$(rclick 560 113)
$(park)
wait 4000
$(click 569 84)
$(park)
wait 1500
$(esc)
$(click 300 140)
wait 100
$(click 300 148)
wait 100
$(click 120 400)
wait 100
$(park)
$(shot saved)
$(esc)
key ESC down
wait 40
key ESC up
wait 100
move 145 460
$(park)
wait 40
$(press V)
wait 40
$(shot A)
$(esc)
$(click 300 380)
wait 100
$(click 100 300)
wait 600
$(click 300 420)
wait 500
$(shot still-running)"

second="wait 100
$(click 300 190)
wait 100
$(click 300 260)
wait 100
$(click 300 208)
$(park)
$(shot page)
$(click 200 400)
$(park)
$(shot refused-menu)
$(click 300 144)
$(click 200 400)
wait 60
move 145 460
$(park)
wait 40
$(press V)
wait 40
$(shot B)
$(esc)
$(click 300 215)
wait 100
$(click 300 208)
$(park)
$(shot before-game)
$(click 120 400)
$(park)
$(shot refused-game)
$(esc)
$(esc)
$(park)
wait 40
$(shot C)
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  replay "$dir" "$first" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout first run: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout first run: standard error: $(cat "$OUT/stderr")"
  # The title's exit button ended the program before the last line.
  [ -f "$OUT/still-running.png" ] && fail "RGB$layout first run: the title's exit did not end the program"
  [ -f "$dir/OMBRESAV.002" ] || fail "RGB$layout: no OMBRESAV.002"
  # Slot 3: the save with the first hero's tile x moved off map 14.
  python3 - "$dir/OMBRESAV.002" "$dir/OMBRESAV.004" <<'PY' || fail "RGB$layout: cannot damage the save"
import sys
f = bytearray(open(sys.argv[1], 'rb').read())
at, maps = 44, 22
for _ in range(maps): at += 2 + 16 * f[at + 1]
for _ in range(maps): at += 3 + 8 * (f[at + 1] | f[at + 2] << 8)
at += 25 * maps
for _ in range(maps): at += 2 + 8 * f[at + 1]
at += 65536 * maps
assert f[at] == 14, f[at]
f[at + 1] = 100
open(sys.argv[2], 'wb').write(f)
PY
  replay "$dir" "$second" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout second run: exit code $status: $(cat "$OUT/stderr")"
  refusals=$(grep -c "OMBRESAV.004: hero 1: tile off its map" "$OUT/stderr" || true)
  [ "$refusals" == 2 ] || fail "RGB$layout second run: standard error: $(cat "$OUT/stderr")"
  [ "$(grep -cv '^$' "$OUT/stderr")" == 2 ] || fail "RGB$layout second run: standard error: $(cat "$OUT/stderr")"
  for shot in saved A page refused-menu B before-game refused-game C; do
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
  text_png line-menu $layout 140 140 "101성년 서역마을 카쥬(1) 네얀(1) 토벤(1)"
  text_png line-game $layout 64 140 "101성년 서역마을 카쥬(1) 네얀(1) 토벤(1)"
  text_png corrupt-menu $layout 197 456 "저장 파일이 손상되어 불러올 수 없습니다"
  text_png corrupt-game $layout 121 420 "저장 파일이 손상되어 불러올 수 없습니다"
done

check_shots <<'PY'
from shots import *

CURSOR = (470, 10, 492, 36)  # the parked cursor

def outside(box, x, y):
    return not (box[0] <= x < box[2] and box[1] <= y < box[3])

def changed(a, b, spared):
    """The pixels that differ outside the spared boxes."""
    return [(x, y) for y in range(480) for x in range(640)
            if a(x, y) != b(x, y) and all(outside(box, x, y) for box in spared)]

for layout in LAYOUTS:
    s = shots('saved A page refused-menu B before-game refused-game C line-menu line-game corrupt-menu corrupt-game'.split(), layout)
    # The slot lines as the text renderer draws them: slot 1 in the in-game
    # menu after the save, slots 1 and 3 on the single-player load page (the
    # damaged copy's header is whole).
    check(same_text(s['saved'], s['line-game'], 64, 136, 440, 160) == 0, f'{layout}: the saved line in the in-game menu')
    ref = s['line-menu']
    check(same_text(s['page'], ref, 140, 136, 640, 160) == 0, f'{layout}: slot 1 on the load page')
    slot3 = lambda x, y: ref(x, y - 64)
    check(same_text(s['page'], slot3, 140, 200, 640, 224) == 0, f'{layout}: slot 3 on the load page')

    # B = A: the play view exactly; the frame, panel and portraits exactly;
    # on the mini-map only monster dots (red) may differ, as the monsters
    # wander while the heroes stand.
    a, b = s['A'], s['B']
    view = changed(a, b, [CURSOR, (16, 464, 640, 480), (0, 0, 16, 480), (464, 0, 640, 480), (0, 0, 640, 16)])
    check(not view, f'{layout}: the play view of B differs from A at {len(view)} pixels')
    minimap = (488, 35, 616, 163)
    rest = changed(a, b, [CURSOR, minimap, (16, 16, 464, 464)])
    check(not rest, f'{layout}: B differs from A outside the view at {len(rest)} pixels, first {rest[:3]}')
    dots = [(x, y) for (x, y) in changed(a, b, [CURSOR]) if not outside(minimap, x, y)]
    check(all(red(a(x, y)) or red(b(x, y)) for x, y in dots), f'{layout}: the mini-map differs beyond monster dots')

    # Refused from both menus: the message where each menu shows it, nothing
    # else changed; the game goes on as loaded.
    for before, refused, ref, y0 in (('page', 'refused-menu', 'corrupt-menu', 452), ('before-game', 'refused-game', 'corrupt-game', 416)):
        message = (0, y0, 640, y0 + 24)
        check(same_text(s[refused], s[ref], 100, y0, 640, y0 + 24) == 0, f'{layout}: the message in {refused}')
        rest = changed(s[before], s[refused], [CURSOR, message])
        check(not rest, f'{layout}: {refused} changed {len(rest)} pixels beyond the message')
    # The clock ran on between B and C: the sun above the mini-map moves.
    view = changed(b, s['C'], [CURSOR, minimap, (540, 10, 600, 32)])
    check(not view, f'{layout}: the game after the refusal differs from B at {len(view)} pixels')
finish()
PY
echo "save_round_trip: ok"
