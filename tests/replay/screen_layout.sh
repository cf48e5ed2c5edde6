# Pages and boxes drawn over other controls, in RGB565: the in-game save page
# keeps its hint inside the page, clear of the menu bar; a menu-bar key leaves
# no tooltip behind; the quest list over the character window hides the sheet
# and says that it is empty; a loaded game shows no message line of the game
# before; a hero's info line keeps its numbers apart from the next label. On
# the front screens the dimmed box of the hero list and of the load
# page ends at its frame, and the delete question hides the list under it.
source "$(dirname "$0")/lib/common.bash"

MAKE_SAVE=$(dirname "$OMBREL")/make_save

play="$NEW_GAME
shot $OUT/start.png
move 320 262
wait 200
shot $OUT/hover.png
move 470 10
wait 100
key I down
key I up
wait 200
key R down
key R up
wait 200
shot $OUT/quests.png
key R down
key R up
wait 200
key ESC down
key ESC up
wait 200
shot $OUT/closed.png
key ENTER down
key ENTER up
text 안녕하세요
key ENTER down
key ENTER up
wait 200
shot $OUT/said.png
key ESC down
key ESC up
wait 200
$(click 240 140)
wait 200
shot $OUT/save.png
$(click 356 400)
wait 100
$(click 240 220)
wait 100
$(click 120 400)
move 470 10
wait 300
shot $OUT/loaded.png
quit"

front="wait 100
move 470 300
wait 50
shot $OUT/title.png
$(click 300 252)
move 470 300
wait 300
shot $OUT/heroes.png
$(click 314 400)
wait 100
shot $OUT/delete.png
$(click 406 320)
wait 100
$(click 432 400)
wait 300
$(click 300 190)
wait 100
$(click 300 260)
move 470 300
wait 200
shot $OUT/load.png
quit"

dir=$(work_copy data)
"$MAKE_SAVE" "$dir" 0 || fail "make_save could not write the save"
"$MAKE_SAVE" "$dir" multi 0 || fail "make_save could not write the hero"
for run in play front; do
  replay "$dir" "${!run}"
  [ "$status" == 0 ] || fail "$run: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "$run: standard error: $(cat "$OUT/stderr")"
done

check_shots <<'PY' || exit 1
from shots import *

s = {n: load(f'{OUT}/{n}.png') for n in 'start hover quests closed said save loaded title heroes delete load'.split()}
page_text = lambda p: near(p, (198, 213, 201), 12)
# The save page's hint inside the page under its buttons; nothing of it on the menu bar.
check(count(s['save'], 100, 418, 400, 434, page_text) > 50, 'the save hint is not inside the page')
check(count(s['save'], 92, 446, 390, 478, page_text) == 0, 'the save hint lies on the menu bar')
# The keys' tooltips (white at (26,425)) are gone once the key is done.
tip = lambda px: count(px, 26, 425, 220, 438, lambda p: min(p) > 240)
check(tip(s['closed']) == 0, f'a tooltip stays after Esc closed the views: {tip(s["closed"])} pixels')
check(count(s['save'], 26, 425, 92, 438, lambda p: min(p) > 90) == 0, 'the game menu tooltip behind the menu')
# The quest list over the character window: none of the sheet's labels show
# through; the empty list says so under its caption.
shows = count(s['quests'], 50, 130, 430, 410, lambda p: max(p) > 40)
check(shows == 0, f'the character sheet shows through the quest list: {shows} pixels')
check(count(s['quests'], 100, 100, 380, 118, lambda p: near(p, (102, 187, 136), 12)) > 30,
      'the empty quest list does not say it is empty')
# The message line of the game before is gone after a load.
light = lambda p: min(p) > 150
line = lambda px: count(px, 30, 130, 92, 143, light)
check(line(s['said']) > 40 and line(s['loaded']) == 0, f'the message line after loading: {line(s["loaded"])}')
# A hero's info line: between each label (grey) and the next value (light
# grey), and each value and the next label, at least three blank columns.
kinds = []
for x in range(150, 464):
    column = [s['hover'](x, y) for y in range(425, 438)]
    kinds.append('L' if any(near(p, (160, 160, 160), 6) for p in column)
                 else 'V' if any(near(p, (210, 210, 210), 6) for p in column) else ' ')
runs = ''.join(kinds).split()
check(len(runs) >= 8, f'the hero info line has no labels and values: {runs}')
check(all(len(set(run)) == 1 for run in runs), f'a value runs into a label: {runs}')
# The front screens: right of the frame (x 540 on) the picture stays as the title shows it.
for name in ('heroes', 'load'):
    changed = differs(s[name], s['title'], 545, 60, 640, 440)
    check(changed == 0, f'{name}: the dimmed box reaches past its frame ({changed} pixels)')
# The delete question: no list label (yellow) shows through its box.
yellow_ish = lambda p: p[0] > 40 and p[1] > 30 and p[2] < p[1] // 2
check(count(s['heroes'], 300, 250, 499, 358, yellow_ish) > 100, 'no list under the question')
check(count(s['delete'], 81, 250, 499, 358, yellow_ish) == 0, 'the list shows through the delete question')
finish()
PY
echo "screen layout: ok"
