# Items and magic on the project's data set, in RGB565 and RGB555: a new game
# on map 14 (60x44, on the mini-map from (522,77), a pixel a cell).
# - The second hero, selected alone by its portrait, is sent north by a right
#   click on the mini-map to (42,19), near the weak green monster waiting
#   beyond its sight, and a left click there brings the view along (to
#   (33,12)). As the monster comes for it, the hero casts its electric wave
#   (bag slot 4, key 5, with the belt turned on by U) at it: the casting
#   aura, then, 100 ms later, the bolt on the monster, its life bar (the mouse
#   on it) cut and the hero's mana gauge lower.
# - The first hero, selected alone, goes to the money chest west of the start
#   (cell (16, 28), the view brought to (6, 20) by the mini-map) and strikes
#   it open; the coins fall out, the monster there hurts the hero, and a
#   right click on the coins picks them up. A right click sends the hero to
#   the free cell (14, 27).
# - With the mouse on the hurt hero there, key 2 drinks the potion of bag
#   slot 1: its life bar and its portrait's life gauge rise to full.
# - The view scrolled to the west link point (2, 22), a right click on its
#   archway sends the hero through it to map 13, where the view follows it.
source "$(dirname "$0")/lib/common.bash"

# Where the caster stands and where the monster is when the wave is let go.
CASTER_X=304 CASTER_Y=240 AIM_X=251 AIM_Y=267
chests=6
script="$NEW_GAME
shot $OUT/start.png
$(click $SECOND_PORTRAIT)
$(rclick 564 96)
$(click 562 96)
move 470 10
$(press U)
wait 6200
shot $OUT/ready.png
$(press 5)
move 470 10
wait 1300
move $AIM_X $AIM_Y
wait 100
shot $OUT/aim.png
move $((AIM_X + 4)) $((AIM_Y - 4))
wait 100
shot $OUT/bolt.png
move 470 10
wait 300
$(click $SECOND_PORTRAIT)
$(click $FIRST_PORTRAIT)
$(click 535 104)
move 470 10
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
key LEFT down
wait 200
key LEFT up
wait 200
shot $OUT/link.png
$(rclick 60 70)
move 470 10
wait 6000
shot $OUT/arrived.png
quit"

names="start ready aim bolt picked hurt healed link arrived"
for ((i = 0; i < chests; ++i)); do names+=" chest$i"; done
run_layouts "$script" $names

check_shots "$chests" "$CASTER_X" "$CASTER_Y" "$AIM_X" "$AIM_Y" <<'PY' || exit 1
import sys
from shots import *

chests = int(sys.argv[2])
cx, cy, ax, ay = map(int, sys.argv[3:7])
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
names = 'start ready aim bolt picked hurt healed link arrived'.split() + [f'chest{i}' for i in range(chests)]
for layout in LAYOUTS:
    s = shots(names, layout)
    # The wave: the aura around the caster (the second hero), then the bolt
    # down to the monster, whose life bar shrinks.
    aura = lambda px: count(px, cx - 42, cy - 76, cx + 43, cy + 34, lambda p: min(p[0], p[1]) > 240 and p[2] > 100)
    bolt = lambda px: count(px, ax - 40, ay - 100, ax + 22, ay + 48, lambda p: min(p) > 235)  # clear of the aura
    check(aura(s['aim']) > 3 * aura(s['ready']), f'{layout}: the casting aura ({aura(s["ready"])} -> {aura(s["aim"])})')
    check(bolt(s['aim']) < 20 and bolt(s['bolt']) > 150, f'{layout}: the bolt on the monster ({bolt(s["aim"])} -> {bolt(s["bolt"])})')
    # The two shots are 100 ms apart around the cast: the mana paid and the
    # monster's life bar cut come with the bolt.
    before, after = life_bar(s['aim'], ax - 48, ay - 82, ax + 52, ay), life_bar(s['bolt'], ax - 48, ay - 82, ax + 52, ay - 4)
    check(before > 8 and 0 < after < before, f'{layout}: the monster\'s life bar cut by the bolt ({before} -> {after})')
    mana = [gauge(s[n], SECOND, life=False) for n in ('start', 'aim', 'bolt')]
    check(mana[0] == mana[1] == 58 and mana[2] < 40, f'{layout}: the wave\'s mana paid with the bolt {mana}')

    # The chest: closed at first, then the coins on its cell, picked up at the end.
    chest = [on_chest(s[f'chest{i}'], CHEST) for i in range(chests)]
    coins = [on_chest(s[f'chest{i}'], COIN, 282, 298) for i in range(chests)]  # below the lid's own gold
    check(chest[0] > 150 and coins[0] == 0, f'{layout}: the closed chest in view at the start {chest} {coins}')
    check(any(n > 30 for n in coins), f'{layout}: the coins out of the opened chest {coins}')
    check(on_chest(s['picked'], COIN, 282, 298) == 0, f'{layout}: the coins picked up')

    # The potion: the hovered hero's life bar (over its cell (14, 27), screen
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
