# Talking to a person, in RGB565 and RGB555: a new game on map 14, the first
# hero selected alone by its portrait (and the belt turned on with U). The
# smith's boy stands at (50, 28) in the first view; the mouse on him outlines
# him and shows his event's name. A right click sends the hero to him, his
# first-day (FLOW) event opens its box: his face, his line and two choices,
# the hovered one lit. Two games take the two choices:
# - the reward: the gift (a potion) lies at the hero's feet, his thanks, a
#   click and he fades away; a right click picks the gift up into the bag,
#   where the belt's count of potions (slot 1) goes from 4 to 5;
# - the new coat: his picture turns from green to red and his BASIC event
#   follows at once (another line, two other choices); "작별한다" brings the
#   parting line, a click closes the box, and a second right click on him runs
#   his BASIC event again.
source "$(dirname "$0")/lib/common.bash"

# A box of 4 lines: line i at y 424 - 32 (4 - i); choices at x 120.
choice_y() { echo $((424 - 32 * (4 - $1) + 8)); }

ask="$NEW_GAME
shot $OUT/start.png
$(click $FIRST_PORTRAIT)
$(press U)
move 384 96
wait 200
shot $OUT/hover.png
$(rclick 384 96)
move 470 10
wait 5000
shot $OUT/ask.png"

# The talk moved the view to (44, 24): the boy at (224, 160), the hero below
# him at (50, 29) (a click on the boy goes to his head, above the hero), the
# gift dropped beside them at (51, 28), screen (256, 160).
reward="$ask
move 200 $(choice_y 1)
wait 200
shot $OUT/lit.png
$(click 200 $(choice_y 1))
move 470 10
wait 1500
shot $OUT/thanks.png
$(click 470 10)
wait 2000
shot $OUT/gone.png
$(rclick 256 160)
move 470 10
wait 2000
shot $OUT/picked.png
quit"
run_layouts "$reward" start hover ask lit thanks gone picked

coat="$ask
move 200 $(choice_y 2)
wait 200
shot $OUT/lit2.png
$(click 200 $(choice_y 2))
move 470 10
wait 2500
shot $OUT/coat.png
$(click 200 $(choice_y 2))
move 470 10
wait 1500
shot $OUT/bye.png
$(click 470 10)
wait 1000
shot $OUT/closed.png
$(rclick 224 122)
move 470 10
wait 3000
shot $OUT/again.png
quit"
run_layouts "$coat" lit2 coat bye closed again

check_shots <<'PY' || exit 1
from shots import *

# Line i of the 4-line box: talk at x 40, choices at x 120.
def line(px, i, x0, test=white):
    y = 424 - 32 * (4 - i)
    return count(px, x0, y, x0 + 160, y + 16, test)

def brightness(px):
    return sum(sum(px(x, y)) for y in range(270, 430, 4) for x in range(40, 420, 4))

OUTLINE = (198, 227, 123)  # the hover outline, 0xC70F
outline = lambda px: count(px, 350, 30, 420, 120, lambda p: near(p, OUTLINE, 12))
name = lambda px: count(px, 26, 425, 200, 441, white)
# The boy's coat, above the box at (224, 160) and above the hero standing in
# front of him: green, or red once changed.
green = lambda px: count(px, 210, 100, 238, 137, lambda p: p[1] > p[0] + 25 and p[1] > p[2] + 25)
redcoat = lambda px: count(px, 210, 100, 238, 137, lambda p: p[0] > 110 and p[0] > p[1] + 50 and p[0] > p[2] + 50)
# The gift, a potion lying at screen (256, 160), and the count of bag slot 1
# (the potions) on the belt over the view.
glass = lambda px: count(px, 240, 130, 272, 176, lambda p: min(p) > 170 and max(p) - min(p) < 40)

for layout in LAYOUTS:
    s = shots('start hover ask lit thanks gone picked lit2 coat bye closed again'.split(), layout)
    check(outline(s['start']) == 0 and outline(s['hover']) > 60, f'{layout}: the hovered boy outlined ({outline(s["hover"])})')
    check(name(s['start']) == 0 and name(s['hover']) > 60, f'{layout}: his event\'s name on hover ({name(s["hover"])})')
    # His FLOW event: the darkened box, his line, two unlit choices, the hovered one lit.
    check(brightness(s['ask']) < 0.8 * brightness(s['start']), f'{layout}: the darkened box')
    check(line(s['ask'], 0, 40) > 40, f'{layout}: his line ({line(s["ask"], 0, 40)})')
    for i in (1, 2):
        check(line(s['ask'], i, 120) > 20 and line(s['ask'], i, 120, yellow) == 0, f'{layout}: choice {i} unlit')
    check(line(s['lit'], 1, 120, yellow) > 20 and line(s['lit'], 2, 120, yellow) == 0, f'{layout}: the reward lit')
    check(line(s['lit2'], 2, 120, yellow) > 20 and line(s['lit2'], 1, 120, yellow) == 0, f'{layout}: the coat lit')
    check(green(s['ask']) > 120 and redcoat(s['ask']) < 40, f'{layout}: his green coat ({green(s["ask"])}, {redcoat(s["ask"])})')

    # The reward: his thanks, then he fades away and the gift goes into the bag.
    check(line(s['thanks'], 0, 40) > 20 and line(s['thanks'], 0, 40) != line(s['ask'], 0, 40), f'{layout}: his thanks')
    check(all(line(s['thanks'], i, 120) == 0 for i in (1, 2)), f'{layout}: the choices gone')
    check(green(s['gone']) < 5, f'{layout}: the boy gone ({green(s["gone"])})')
    check(glass(s['gone']) > 40 and glass(s['picked']) == 0, f'{layout}: the gift picked up ({glass(s["gone"])} -> {glass(s["picked"])})')
    check(differs(s['gone'], s['picked'], 136, 34, 152, 50) > 8, f'{layout}: the belt\'s potion count raised')

    # The coat: his new picture and his BASIC event at once.
    check(redcoat(s['coat']) > 120 and green(s['coat']) < 10, f'{layout}: his red coat ({green(s["coat"])}, {redcoat(s["coat"])})')
    basic = line(s['coat'], 0, 40)
    check(basic > 20 and basic != line(s['ask'], 0, 40), f'{layout}: his BASIC line after the FLOW event ({basic})')
    check(all(line(s['coat'], i, 120) > 20 for i in (1, 2)), f'{layout}: the BASIC event\'s choices')
    check(line(s['bye'], 0, 40) > 20 and line(s['bye'], 0, 40) != basic, f'{layout}: the parting line')
    check(all(line(s['bye'], i, 120) == 0 for i in (1, 2)), f'{layout}: the choices are gone')
    check(line(s['closed'], 0, 40) == 0 and brightness(s['closed']) > 1.2 * brightness(s['bye']), f'{layout}: the box closes')
    # The second talk runs his BASIC event again, not the FLOW one.
    check(line(s['again'], 0, 40) == basic, f'{layout}: the second talk\'s BASIC line ({line(s["again"], 0, 40)}, {basic})')
    check(all(line(s['again'], i, 120) > 20 for i in (1, 2)), f'{layout}: the second talk offers its choices')
    check(redcoat(s['again']) > 120, f'{layout}: the red coat stays')

finish()
PY
echo "talk: ok"
