# The party fights the start area's monsters, in RGB565 and RGB555: a new
# game on map 14, a rubber band selects the three heroes, a right click on the
# mini-map sends them north to (42,19), near the weak green monster waiting at
# (38,17) beyond their sight, and a left click there brings the view along
# (to (33,12)). A shot at the start, then, from 3.5 s on, shots every 350 ms
# show it coming for them, blood where the blows land, its death and the
# potion it leaves on the ground.
source "$(dirname "$0")/lib/common.bash"

# Map 14 (60x44) lies on the mini-map from (522,77), a pixel a cell.
shots=21
fight="$NEW_GAME
shot $OUT/fight00.png
move 150 215
ldown 150 215
move 250 300
move 360 350
wait 100
lup 360 350
wait 100
$(rclick 564 96)
$(click 562 96)
move 470 10
wait 3500"
for ((i = 1; i < shots; ++i)); do
  fight+=$'\n'"wait 350"$'\n'"shot $OUT/fight$(printf %02d $i).png"
done
fight+=$'\n'"quit"

names=""
for ((i = 0; i < shots; ++i)); do names+=" fight$(printf %02d $i)"; done
run_layouts "$fight" $names

python3 - "$OUT" "$LIB" "$shots" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from png import load

out, count = sys.argv[1], int(sys.argv[3])
errors = []
def check(cond, what):
    if not cond: errors.append(what)

def near(p, colour, tol=10):
    return all(abs(a - b) <= tol for a, b in zip(p, colour))

MONSTER = (90, 223, 49)  # the green body of the start area's weak monster
LOOT = (247, 199, 123)   # the potion it leaves
def pixels(px, colour):
    return [(x, y) for y in range(16, 464) for x in range(16, 464) if near(px(x, y), colour)]

def blood(px, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if px(x, y)[0] > 170 and px(x, y)[1] < 50 and px(x, y)[2] < 50)

for layout in ('565', '555'):
    shots = [load(f'{out}/fight{i:02d}-{layout}.png') for i in range(count)]
    monster = [pixels(px, MONSTER) for px in shots]
    loot = [len(pixels(px, LOOT)) for px in shots]
    alive = [i for i, m in enumerate(monster) if len(m) > 150]
    dropped = [i for i, n in enumerate(loot) if n > 40]
    check(alive, f'{layout}: the monster in view while the party closes in {[len(m) for m in monster]}')
    check(len(monster[-1]) < 20, f'{layout}: the monster is gone at the end ({len(monster[-1])})')
    # Blows land: blood shows on the monster in a shot of the fight.
    bloody = 0
    for i in alive:
        xs = [x for x, _ in monster[i]]
        ys = [y for _, y in monster[i]]
        bloody = max(bloody, blood(shots[i], min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    check(bloody > 10, f'{layout}: blood on the struck monster ({bloody})')
    # It dies into its loot: none at the start, the potion after its last shot alive.
    check(loot[0] == 0 and loot[-1] > 100, f'{layout}: its loot on the ground {loot}')
    check(alive and dropped and max(alive) < min(dropped), f'{layout}: the loot after the death {loot}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY
echo "combat: ok"
