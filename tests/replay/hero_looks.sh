# The three heroes side by side with their portraits, in RGB565 and RGB555: a
# new game on map 14; each hero, selected alone by its portrait, walks to a
# cell of the row y 33 - the first to (40,33), the second to (42,33), the
# third to (44,33) - and then all three are selected, so that the portraits
# show their faces in colour. Each hero's figure and its portrait's face are
# dominated by the same hue, and each hero by its own: a player tells at a
# glance which portrait is which hero.
source "$(dirname "$0")/lib/common.bash"

THIRD_PORTRAIT="555 414"
# The cells' centres on the view at (39,26).
script="$NEW_GAME
$(click $SECOND_PORTRAIT)
$(rclick 128 256)
move 470 10
wait 2500
$(click $SECOND_PORTRAIT)
$(click $FIRST_PORTRAIT)
$(rclick 64 256)
move 470 10
wait 3500
$(click $FIRST_PORTRAIT)
$(click $THIRD_PORTRAIT)
$(rclick 192 256)
move 470 10
wait 2500
$(click $FIRST_PORTRAIT)
$(click $SECOND_PORTRAIT)
move 470 10
wait 300
shot $OUT/side-by-side.png
quit"

run_layouts "$script" side-by-side

check_shots <<'PY' || exit 1
from shots import *

HUES = ('red', 'blue', 'green')  # the first, second and third hero's
CELLS = (64, 128, 192)           # the heroes' cells' centres, x; y 256

for layout in LAYOUTS:
    px = shots(['side-by-side'], layout)['side-by-side']
    for hero, hue in enumerate(HUES):
        # The figure from its head down to above its selection ring.
        x = CELLS[hero]
        figure = hue_counts(px, x - 14, 200, x + 14, 242)
        # The clothes at the foot of the portrait's face, which covers the
        # map's background there (the face well spans x 521-587).
        bottom = PORTRAIT_TOPS[hero] + 67
        face = hue_counts(px, 529, bottom - 6, 580, bottom)
        check(dominant(figure) == hue, f'{layout}: hero {hero + 1} on the map is {dominant(figure)} {figure}')
        check(dominant(face) == hue, f'{layout}: portrait {hero + 1} is {dominant(face)} {face}')

finish()
PY
echo "hero_looks: ok"
