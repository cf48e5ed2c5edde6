# Items and magic on the project's data set, in RGB565 and RGB555: a new game
# on map 14.
# - The second hero, selected alone by its portrait, casts its electric wave
#   (bag slot 4, key 5, with the belt turned on by U) at the weak monster
#   coming from the south-west: the casting aura, then, 100 ms later, the bolt
#   on the monster, its life bar (the mouse on it) cut and the hero's mana
#   gauge lower.
# - The first hero, selected alone, goes to the money chest at the map's west
#   edge (cell (10, 34), the view scrolled there with the arrow key) and
#   strikes it open; the coins fall out, the monster there hurts the hero, and
#   a right click on the coins picks them up. A right click sends the hero to
#   the free cell (8, 33).
# - With the mouse on the hurt hero there, key 2 drinks the potion of bag
#   slot 1: its life bar and its portrait's life gauge rise to full.
# - The view scrolled up to the west link point (2, 22), a right click sends
#   the hero through it to map 13, where the view follows it.
source "$(dirname "$0")/lib/common.bash"

chests=6
script="$NEW_GAME
shot $OUT/start.png
$(click $SECOND_PORTRAIT)
move 470 10
$(press U)
wait 200
$(press 5)
move 470 10
wait 1300
move 178 372
wait 100
shot $OUT/aim.png
move 182 368
wait 100
shot $OUT/bolt.png
move 470 10
wait 300
$(click $SECOND_PORTRAIT)
$(click $FIRST_PORTRAIT)
move 470 10
key LEFT down
wait 3000
key LEFT up
wait 200
shot $OUT/chest0.png
$(rclick 352 288)
move 470 10"
for ((i = 1; i < chests; ++i)); do
  script+=$'\n'"wait 5000"$'\n'"shot $OUT/chest$i.png"
done
script+="
wait 25000
$(rclick 352 288)
move 470 10
wait 3000
shot $OUT/picked.png
$(rclick 288 256)
wait 3000
shot $OUT/hurt.png
$(press 2)
wait 400
shot $OUT/healed.png
move 470 10
key UP down
wait 200
key UP up
wait 200
shot $OUT/link.png
$(rclick 96 64)
move 470 10
wait 6000
shot $OUT/arrived.png
quit"

names="start aim bolt picked hurt healed link arrived"
for ((i = 0; i < chests; ++i)); do names+=" chest$i"; done
run_layouts "$script" $names

check_shots "$chests" <<'PY' || exit 1
import sys
from shots import *

chests = int(sys.argv[2])
CHEST = (206, 162, 57)  # the golden chest's lid
COIN = (231, 190, 57)   # the money that falls out of it
def on_chest(px, colour, y0=266, y1=306):  # the chest's cell, screen (336, 272)-(368, 304)
    return count(px, 340, y0, 362, y1, lambda p: near(p, colour))

def life_bar(px, x0, y0, x1, y1):
    """The widest row of a life bar (green, yellow or red fill) in the box."""
    tests = (lambda p: p[1] > 200 and p[0] < 40 and p[2] < 40, lambda p: p[0] > 180 and p[1] > 180 and p[2] < 40,
             lambda p: p[0] > 180 and p[1] < 20 and p[2] < 20)
    return max(count(px, x0, y, x1, y + 1, t) for y in range(y0, y1) for t in tests)

SECOND, FIRST = 1, 0
names = 'start aim bolt picked hurt healed link arrived'.split() + [f'chest{i}' for i in range(chests)]
for layout in LAYOUTS:
    s = shots(names, layout)
    # The wave: the aura around the caster (second hero, screen (192, 256)),
    # then the bolt down to the monster, whose life bar shrinks.
    aura = lambda px: count(px, 150, 180, 235, 290, lambda p: min(p[0], p[1]) > 240 and p[2] > 100)
    bolt = lambda px: count(px, 120, 260, 260, 420, lambda p: min(p) > 235)
    check(aura(s['aim']) > 3 * aura(s['start']), f'{layout}: the casting aura ({aura(s["start"])} -> {aura(s["aim"])})')
    check(bolt(s['aim']) < 20 and bolt(s['bolt']) > 150, f'{layout}: the bolt on the monster ({bolt(s["aim"])} -> {bolt(s["bolt"])})')
    # The two shots are 100 ms apart around the cast (the third hero's arrow
    # hit the monster just before): the mana paid and the monster's life
    # bar cut (16 -> 12 of 32 pixels) come with the bolt.
    before, after = life_bar(s['aim'], 130, 290, 230, 372), life_bar(s['bolt'], 130, 290, 230, 368)
    check(before > 8 and 0 < after < before, f'{layout}: the monster\'s life bar cut by the bolt ({before} -> {after})')
    mana = [gauge(s[n], SECOND, life=False) for n in ('start', 'aim', 'bolt')]
    check(mana[0] == mana[1] == 58 and mana[2] < 40, f'{layout}: the wave\'s mana paid with the bolt {mana}')

    # The chest: closed at first, then the coins on its cell, picked up at the end.
    chest = [on_chest(s[f'chest{i}'], CHEST) for i in range(chests)]
    coins = [on_chest(s[f'chest{i}'], COIN, 282, 298) for i in range(chests)]  # below the lid's own gold
    check(chest[0] > 150 and coins[0] == 0, f'{layout}: the closed chest in view at the start {chest} {coins}')
    check(any(n > 30 for n in coins), f'{layout}: the coins out of the opened chest {coins}')
    check(on_chest(s['picked'], COIN, 282, 298) == 0, f'{layout}: the coins picked up')

    # The potion: the hovered hero's life bar (over its cell (8, 33), screen
    # (288, 256)) and the first portrait's life gauge, before and after.
    bar = lambda px: life_bar(px, 266, 188, 312, 200)
    hurt, healed = bar(s['hurt']), bar(s['healed'])
    check(0 < hurt < 32 and healed == 32, f'{layout}: the life bar rises ({hurt} -> {healed})')
    hurt, healed = gauge(s['hurt'], FIRST), gauge(s['healed'], FIRST)
    check(hurt < 58 and healed == 58, f'{layout}: the life gauge rises ({hurt} -> {healed})')

    # The link point: the town's floor in view before, map 13's field after,
    # with the hero's selection marker beside the east link point it came to.
    grass = lambda px: count(px, 16, 16, 464, 464, lambda p: p[1] > p[0] + 30 and p[1] > p[2] + 30)
    check(grass(s["link"]) < 20000 and grass(s['arrived']) > 4 * grass(s['link']),
          f'{layout}: map 13\'s field after the link point ({grass(s["link"])} -> {grass(s["arrived"])})')
    check(differs(s['link'], s['arrived'], 488, 34, 615, 161) > 500, f'{layout}: the minimap of the new map')

finish()
PY
echo "items_magic: ok"
