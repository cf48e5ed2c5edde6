# The in-game menu, in RGB565 and RGB555: a new game; the menu bar's game-menu
# button opens the menu over the dimmed frame and, pressed again, closes it;
# Esc opens it; the save, load, sound and quit pages; the volumes lowered and
# raised again, read back from the mixer each time the sound page opens; Cancel
# goes back to the game; quitting leads to the title.
source "$(dirname "$0")/lib/common.bash"

click() { printf 'move %d %d\nldown %d %d\nlup %d %d\nwait %d\n' "$1" "$2" "$1" "$2" "$1" "$2" "${3:-150}"; }
esc() { printf 'key ESC down\nwait 60\nkey ESC up\nwait %d\n' "${1:-200}"; }
# n presses on one place.
presses() { for _ in $(seq "$3"); do click "$1" "$2" 60; done; }
# Shots with the mouse parked off every button (the cursor lands in the corner).
shot() { printf 'move 630 470\nwait 60\nshot %s\n' "$OUT/$1.png"; }

script="wait 100
$(shot title0)
$(click 300 190 100)
$(click 300 190 500)
$(esc 500)
$(shot game0)
$(click 372 470 300)
$(shot by-button)
$(click 372 470 300)
$(shot closed)
$(esc 300)
$(shot by-esc)
$(click 300 140)
$(shot save)
$(click 350 400)
$(click 300 215)
$(shot load)
$(esc)
$(shot main)
$(click 300 290)
$(shot sound-full)
$(presses 350 225 3)
$(presses 350 258 15)
$(click 350 300)
$(click 300 290)
$(shot sound-lowered)
$(presses 260 225 3)
$(presses 260 258 15)
$(click 350 300)
$(click 300 290)
$(shot sound-raised)
$(click 350 300)
$(click 300 380)
$(shot quit)
$(click 350 300 300)
$(shot back)
$(esc 300)
$(click 300 380)
$(click 100 300 600)
$(shot title)
quit"

shots="title0 game0 by-button closed by-esc save load main sound-full sound-lowered sound-raised quit back title"
run_layouts "$script" $shots

check_shots <<'PY' || exit 1
from shots import *

out = OUT

def region(px, x0, y0, x1, y1, step=1):
    return [px(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)]

def differing(a, b, x0, y0, x1, y1, step=1):
    return sum(1 for p, q in zip(region(a, x0, y0, x1, y1, step), region(b, x0, y0, x1, y1, step)) if p != q)

def brightness(px, x0, y0, x1, y1):
    return sum(sum(p) for p in region(px, x0, y0, x1, y1, 4))

for layout in ('565', '555'):
    shot = {name: load(f'{out}/{name}-{layout}.png') for name in
            'title0 game0 by-button closed by-esc save load main sound-full sound-lowered sound-raised quit back title'.split()}
    game = shot['game0']
    # Opened by the button and by Esc: the frame around the view dimmed, the
    # five buttons in a column at x 208.
    for name in ('by-button', 'by-esc', 'main'):
        px = shot[name]
        check(brightness(px, 470, 180, 630, 440) * 10 < brightness(game, 470, 180, 630, 440) * 7,
              f'{layout} {name}: the side panel dimmed')
        for y in (78, 142, 222, 286, 382):
            check(differing(px, game, 208, y - 20, 416, y + 20, 4) > 100, f'{layout} {name}: a button at y {y}')
    # The same buttons either way (the world behind them runs on between the shots).
    for y in (48, 112, 192, 256, 352):
        check(differing(shot['by-button'], shot['by-esc'], 216, y, 416, y + 60) == 0,
              f'{layout}: the button at y {y} by the menu bar and by Esc')
    # Pressed again the button closes the menu: the game frame is back.
    check(differing(shot['closed'], game, 470, 180, 630, 440, 2) == 0, f'{layout}: closed by the button')
    # Save and load pages: a darkened panel framed over the view, slot lines in amber.
    for name in ('save', 'load'):
        px = shot[name]
        amber = sum(1 for p in region(px, 64, 100, 300, 390) if p[0] > 200 and 150 < p[1] < 230 and p[2] < 60)
        check(amber > 200, f'{layout} {name}: the nine slot lines ({amber})')
        check(brightness(px, 40, 60, 440, 380) * 10 < brightness(game, 40, 60, 440, 380) * 6, f'{layout} {name}: darkened')
    check(differing(shot['save'], shot['load'], 180, 70, 300, 90) > 0, f'{layout}: the two pages have their own titles')
    # The volumes: lowered levels differ from the full ones only in the level
    # figures, and raising them again reads back the full levels.
    full, low, raised = shot['sound-full'], shot['sound-lowered'], shot['sound-raised']
    check(differing(full, low, 300, 224, 340, 276) > 10, f'{layout}: the lowered levels are drawn')
    check(differing(full, low, 0, 0, 640, 224) + differing(full, low, 0, 276, 640, 460) == 0,
          f'{layout}: only the levels change')
    check(differing(full, raised, 0, 0, 640, 460) == 0, f'{layout}: the raised levels read back as before')
    check(differing(full, shot['main'], 240, 210, 380, 280) > 50, f'{layout}: the volume buttons and levels')
    # The buttons say what they do: louder (at (250,216)) a plus - its bar
    # across and its bar down - softer (at (340,218)) a minus, no bar down.
    ink = lambda x0, y0, x1, y1: count(full, x0, y0, x1, y1, lambda p: near(p, (170, 150, 110), 14))
    check(ink(260, 219, 264, 223) > 12 and ink(255, 223, 269, 226) > 35 and ink(255, 227, 259, 231) == 0,
          f'{layout}: the louder button\'s plus')
    check(ink(345, 228, 359, 232) > 50 and ink(350, 221, 354, 227) == 0 and ink(350, 233, 354, 238) == 0,
          f'{layout}: the softer button\'s minus')
    check(differing(shot['quit'], shot['main'], 70, 250, 420, 310) > 50, f'{layout}: the quit page')
    # Cancel goes back to the game with the frame as it was.
    check(differing(shot['back'], game, 470, 180, 630, 440, 2) == 0, f'{layout}: back to the game')
    # Confirming the quit shows the title again.
    check(differing(shot['title'], shot['title0'], 0, 0, 600, 440, 2) == 0, f'{layout}: the title after the quit')

finish()
PY
echo "game_menu: ok"
