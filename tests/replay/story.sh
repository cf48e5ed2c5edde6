# The data set's story played from a new game to its final ending, in RGB565
# and RGB555. The console's phrases make the party strong (attributes, then a
# level). The party walks east through the links: the start town, the river
# town, where each hero pays the monk for a full life, the castle town, where
# the old soldier asks for the guardian of the castle cave; the hero accepts
# in his own words and face (the soldier wears his own), the party crosses the
# east town into the cave and meets the guardian, whose death shows its event
# and starts the first ending. The ending leads into the underworld, where the
# road beside the start leads to the bear-rock town; its chief knows the quest
# the first ending gave and sends the party (healed again by the town's guard)
# to the castle east of the town, where the reaper's death starts the final
# ending. When it has run, the program ends and plays the ending video (a
# stand-in player beside the program records it). Every place comes from the
# map files (lib/story.py). The script waits for what the game reports: a
# crossing for the view to show the next map, a fight for the event its
# enemy's death starts, the first ending for the play screen after it; each
# talk box waits for its click.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$OUT/bin"
cp "$OMBREL" "$(dirname "$OMBREL")/replay_text" "$OUT/bin/"
cat > "$OUT/bin/movrel" <<PLAYER
#!/bin/sh
echo "\$1" >> "\$PWD/videos.log"
PLAYER
chmod +x "$OUT/bin/movrel"
OMBREL="$OUT/bin/ombrel"

# Lines of the script: a console phrase; the view on a place of a map and a
# right click on it (lib/story.py); a click on the screen's frame, which a
# talk box's WAIT takes; a choice of a box of L lines hovered and clicked.
cheat() { printf 'key ENTER down\nkey ENTER up\ntext %s\nkey ENTER down\nkey ENTER up\nwait 100\n' "$1"; }
at() { python3 "$LIB/story.py" "$DATA" "$@" || fail "story.py $*"; }
next() { printf 'wait %s\n%s\nwait 100\n' "$1" "$(click 470 10)"; }
choose() {
  local y=$((424 - 32 * ($1 - $2) + 8))
  printf 'move 200 %s\nwait 300\n%s\nmove 470 10\n' "$y" "$(click 200 $y)"
}
# Each hero in turn pays a healer, object N of map M, for a full life.
heal() {
  local y
  for y in 250 334 418; do
    printf '%s\n%s\nwait 25000\n%s\n%s\nwait 500\n' "$(rclick 555 $y)" "$(at object "$1" "$2")" "$(choose 4 1)" "$(next 4000)"
  done
}
# Through link point ID of map M to map N with the whole party: once the view
# shows map N (the first hero is through), the others follow within 5 s.
through() { printf '%s\n%s\nuntil 60000 map %s\nwait 5000\n' "$(press V)" "$(at link "$1" "$2")" "$3"; }
# A fight until its enemy's death starts event N, whose first line the talk
# box then shows.
fight() { printf 'until 120000 event %s\nwait 2000\n' "$1"; }

script="$NEW_GAME
$(press V)
$(cheat '고요한강물의빛 200')
$(cheat '단단한바위의뜻 200')
$(cheat '빠른바람의날개 200')
$(cheat '옛이야기하늘의뜻 30')
$(through 14 1 15)
wait 10000
$(heal 15 64)
$(through 15 1 16)
$(rclick $FIRST_PORTRAIT)
$(at object 16 66)
wait 16000
shot $OUT/soldier.png
$(choose 4 2)
wait 3000
shot $OUT/reply.png
$(next 500)
wait 2000
$(through 16 1 17)
$(through 17 1 18)
$(press V)
$(at walk 18 15 15)
$(fight 34)
shot $OUT/guardian.png
$(next 500)
$(next 5000)
wait 8000
shot $OUT/end1.png
until 60000 screen 13
wait 1000
$(through 27 4 34)
$(rclick $FIRST_PORTRAIT)
$(at object 34 137)
wait 15000
shot $OUT/chief.png
$(choose 5 3)
$(next 4000)
wait 2000
$(heal 34 140)
$(through 34 1 35)
$(press V)
$(at walk 35 15 15)
$(fight 35)
shot $OUT/reaper.png
$(next 500)
$(next 5000)
wait 8000
shot $OUT/end2.png
wait 40000"

names="soldier reply guardian end1 chief reaper end2"
run_layouts "$script" $names
for layout in 565 555; do
  # The final ending ended the program and asked for the ending video.
  [ "$(tail -n 1 "$OUT/data-$layout/videos.log")" == "visual2.avi" ] ||
    fail "RGB$layout: no ending video after the final ending: $(cat "$OUT/data-$layout/videos.log")"
  text_png said-soldier $layout 40 296 "북괴성굴 깊은 곳에 조각을 지키는 마왕이 있다네."
  text_png said-guardian $layout 40 328 "마왕이 쓰러지며 첫 번째 조각이 빛난다."
  text_png said-chief $layout 40 296 "그 빛... 첫 번째 조각을 되찾았구나."
  text_png said-reaper $layout 40 328 "사신이 사라지고 마지막 조각이 떠오른다."
done

check_shots <<'PY' || exit 1
from shots import *

def bright_in(px, x0, y0, x1, y1):
    return count(px, x0, y0, x1, y1, lambda p: min(p) > 150)

# A box of L lines: line i at y 424 - 32 (L - i), the face above the box.
def line(px, lines, i, x0, test=white):
    y = 424 - 32 * (lines - i)
    return count(px, x0, y, x0 + 160, y + 16, test)

def face(px, lines):
    y = 308 - 32 * lines
    return [px(x, yy) for yy in range(y, y + 68, 2) for x in range(34, 102, 2)]

for layout in LAYOUTS:
    s = shots('soldier reply guardian end1 chief reaper end2'.split(), layout)
    ref = shots('said-soldier said-guardian said-chief said-reaper'.split(), layout)
    said = lambda shot, y: same_text(s[shot], ref[f'said-{shot}'], 40, y, 440, y + 16)
    # The old soldier asks, in his own face; the hero answers in the hero's.
    check(said('soldier', 296) == 0, f'{layout}: the soldier\'s line ({said("soldier", 296)} pixels differ)')
    check(all(line(s['soldier'], 4, i, 120) > 20 for i in (2, 3)), f'{layout}: his two choices')
    check(line(s['reply'], 4, 0, 40) > 20, f'{layout}: the hero\'s answer')
    check(face(s['soldier'], 4) != face(s['reply'], 4), f'{layout}: the soldier wears his own face, not the hero\'s')
    # The guardian's death starts its event; the first ending scrolls its
    # first rows over its picture.
    check(said('guardian', 328) == 0, f'{layout}: the guardian\'s death ({said("guardian", 328)} pixels differ)')
    # The underworld's chief knows the first ending's quest and sends the party on.
    check(said('chief', 296) == 0, f'{layout}: the chief knows the shard ({said("chief", 296)} pixels differ)')
    check(all(line(s['chief'], 5, i, 120) > 20 for i in (3, 4)), f'{layout}: the chief\'s choices')
    check(said('reaper', 328) == 0, f'{layout}: the reaper\'s death ({said("reaper", 328)} pixels differ)')
    for ending in ('end1', 'end2'):
        px = s[ending]
        check(bright_in(px, 118, 128, 310, 352) > 200, f'{layout}: {ending} left halves')
        check(bright_in(px, 310, 128, 502, 352) > 100, f'{layout}: {ending} right halves')
        check(bright_in(px, 118, 360, 502, 440) < 40, f'{layout}: {ending} clipped to the story area')
    # Each ending over its own picture: the red dusk, then the blue sky.
    check(s['end1'](40, 60)[0] > s['end1'](40, 60)[2], f'{layout}: the first ending\'s picture {s["end1"](40, 60)}')
    check(s['end2'](40, 60)[2] > s['end2'](40, 60)[0], f'{layout}: the final ending\'s picture {s["end2"](40, 60)}')

finish()
PY
echo "story: ok"
