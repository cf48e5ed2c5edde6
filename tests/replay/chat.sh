# The message window and the cheat console, in RGB565 and RGB555: a new game
# on map 14; Enter opens the input line at the bottom of the view, "안녕하세요"
# is typed into it and Enter shows it as the newest message line at (30,130).
# "하얀달의공전법칙 1" moves the clock 50 ticks before day 102: the day stays
# 101 with the sun at x 560, and 50 steps later day 102 begins with the sun at
# 559. "옛이야기하늘의뜻 2" is carried out and shows no line. W opens the world
# map with map 14's marker at (134,236).
source "$(dirname "$0")/lib/common.bash"

play="$NEW_GAME
shot $OUT/start.png
key ENTER down
key ENTER up
text 안녕하세요
key A down
key A up
wait 100
shot $OUT/typing.png
key ENTER down
key ENTER up
wait 100
shot $OUT/said.png
key ENTER down
key ENTER up
text 하얀달의공전법칙 1
key ENTER down
key ENTER up
wait 200
shot $OUT/jumped.png
wait 2200
shot $OUT/nextday.png
key ENTER down
key ENTER up
text 옛이야기하늘의뜻 2
key ENTER down
key ENTER up
wait 200
shot $OUT/level.png
key W down
wait 100
key W up
wait 300
shot $OUT/world.png
quit"

shots="start typing said jumped nextday level world"
run_layouts "$play" $shots
check_shots <<'PY' || exit 1
from shots import *

out = OUT

def light(c):
    return min(c) > 200

def sun_left(px):
    cols = [x for x in range(540, 600) if any(px(x, y)[0] > 200 and px(x, y)[2] < 100 for y in range(10, 34))]
    return min(cols) if cols else None

def region(px, x0, y0, x1, y1):
    return [px(x, y) for y in range(y0, y1) for x in range(x0, x1)]

for layout in ('565', '555'):
    start, typing, said = (load(f'{out}/{s}-{layout}.png') for s in ('start', 'typing', 'said'))
    jumped, nextday, level, world = (load(f'{out}/{s}-{layout}.png') for s in ('jumped', 'nextday', 'level', 'world'))
    # The input line: a black border around white at (48,422)-(432,442), dark text from x 51.
    check(typing(48, 422) == (0, 0, 0) and typing(431, 441) == (0, 0, 0), f'{layout}: the border of the input line')
    check(typing(400, 430) == (255, 255, 255), f'{layout}: the inside of the input line')
    ink = sum(1 for y in range(426, 439) for x in range(51, 120) if max(typing(x, y)) < 60)
    check(ink > 40, f'{layout}: the typed text on the line ({ink})')
    check(said(400, 430) != (255, 255, 255), f'{layout}: the line is gone after Enter')
    # The newest message line at (30,130) in light grey; nothing there at the start.
    text = lambda px: sum(1 for y in range(130, 143) for x in range(30, 92) if light(px(x, y)))
    check(text(said) > 40 and text(start) == 0, f'{layout}: the line at (30,130) ({text(start)} -> {text(said)})')
    # The clock: day 101 with the sun one pixel right of its morning place,
    # then day 102 with the sun back at the morning place.
    digits = lambda px, x0, x1: region(px, x0, 14, x1, 28)
    check(digits(jumped, 490, 520) == digits(start, 490, 520), f'{layout}: still day 101 after the jump')
    check(digits(nextday, 490, 512) == digits(start, 490, 512) and digits(nextday, 512, 520) != digits(start, 512, 520),
          f'{layout}: day 102 50 steps later')
    s0, s1, s2 = sun_left(start), sun_left(jumped), sun_left(nextday)
    check(s0 is not None and s1 == s0 + 1 and s2 == s0, f'{layout}: sun at {s0}, {s1}, {s2}')
    # The level phrase is carried out: no new line pushes the others up.
    check(region(level, 28, 104, 140, 148) == region(nextday, 28, 104, 140, 148), f'{layout}: the level phrase shows no line')
    # Map 14's marker on the world map: its icon and a dot per hero in the
    # hero's colour (the first red, the second blue, the third green).
    dots = [world(x, 258) for x in (124, 144, 164)]
    check([hue(d) for d in dots] == ['red', 'blue', 'green'], f'{layout}: the hero dots {dots}')
    icon = world(140, 244)
    check(icon[0] > 200 and icon[2] < 100, f'{layout}: the marker icon {icon}')

finish()
PY
echo "chat: ok"
