# The first hero shops, in RGB565 and RGB555: a new game on map 14, a click on
# its portrait selects the first hero alone, a right click sends it to the
# shopkeeper beside the start. Shots: the face, the name and the greeting half
# typed, then fully typed with its choices; the buy choice opens the goods
# rows with their prices; buying the first row (a potion, 60) takes the money
# line from 100 to 40; the exit row closes the box. A second talk's sell
# choice lists the bag's goods with their sell prices; selling the potions'
# row (30 each) takes the money line from 40 to 70 and its count from 5 to 4;
# the exit row closes the box again. The money lines and the sell price are
# compared with the same texts drawn by the game's font (replay_text).
source "$(dirname "$0")/lib/common.bash"

# The talk moves the view to (38, 26): the shopkeeper (44, 30) at (224, 160).
# In the 6-line box, the rows at y 424 - 32 (6 - i): the first choice or row
# at 264, the second choice at 296, the exit row at 392.
shop="$NEW_GAME
shot $OUT/start.png
$(click $FIRST_PORTRAIT)
wait 100
$(rclick 192 135)
move 470 10
wait 2500
shot $OUT/half.png
wait 3000
shot $OUT/full.png
$(click 150 270)
move 470 10
wait 500
shot $OUT/goods.png
$(click 150 270)
move 470 10
wait 500
shot $OUT/bought.png
$(click 105 398)
move 470 10
wait 500
shot $OUT/closed.png
$(rclick 224 150)
move 470 10
wait 5500
$(click 150 302)
move 470 10
wait 500
shot $OUT/selling.png
$(click 150 270)
move 470 10
wait 500
shot $OUT/sold.png
$(click 105 398)
move 470 10
wait 500
shot $OUT/closed2.png
quit"

run_layouts "$shop" start half full goods bought closed selling sold closed2
for layout in 565 555; do
  for money in 100 40 70; do
    text_png money$money $layout 240 392 "가지고 있는 돈 : $(printf %7d $money)"
  done
  text_png price30 $layout 320 264 "$(printf %7d 30)"
done

check_shots <<'PY' || exit 1
from shots import *

def bright(px, x0, y0, x1, y1):
    return count(px, x0, y0, x1, y1, lambda p: min(p) > 200)

for layout in LAYOUTS:
    s = shots('start half full goods bought closed selling sold closed2'.split(), layout)
    ref = shots('money100 money40 money70 price30'.split(), layout)
    # The face at (32, 114) and the name beside it.
    check(differs(s['start'], s['half'], 34, 116, 102, 184) > 1000, f'{layout}: the face shows')
    check(count(s['half'], 110, 176, 160, 194, yellow) > 20, f'{layout}: the name shows')
    # The greeting grows from half to fully typed; the choices follow it.
    half, full = bright(s['half'], 40, 228, 440, 248), bright(s['full'], 40, 228, 440, 248)
    check(0 < half < full, f'{layout}: the line half then fully typed ({half}, {full})')
    check(bright(s['half'], 120, 262, 300, 344) == 0 and bright(s['full'], 120, 262, 300, 344) > 100,
          f'{layout}: the choices after the line')
    # The goods: names at x 120 and prices at x 320, the money line on the exit row.
    check(bright(s['goods'], 120, 262, 200, 312) > 50, f'{layout}: the goods rows')
    check(bright(s['goods'], 320, 262, 370, 312) > 20, f'{layout}: the prices')
    # The list's arrows on the title row: up a triangle widening downward,
    # down (a plus over a tip) ending in a tip narrowing downward.
    ink = lambda p: near(p, (170, 150, 110), 14)
    up = [count(s['goods'], 330, y, 362, y + 1, ink) for y in range(236, 245)]
    tip = [count(s['goods'], 362, y, 396, y + 1, ink) for y in range(244, 249)]
    check(up == sorted(up) and up[-1] > up[0] + 10, f'{layout}: the up arrow {up}')
    check(tip == sorted(tip, reverse=True) and tip[0] > tip[-1] + 4, f'{layout}: the down arrow\'s tip {tip}')
    money = lambda shot, amount: same_text(s[shot], ref[f'money{amount}'], 240, 392, 440, 408)
    check(money('goods', 100) == 0, f'{layout}: the money line shows 100 ({money("goods", 100)} pixels differ)')
    # Buying the 60-coin potion leaves 40, too little for any row: the first
    # row's name turns from white to the disabled red.
    check(money('bought', 40) == 0, f'{layout}: the money line shows 40 after buying ({money("bought", 40)})')
    check(count(s['goods'], 120, 262, 200, 280, red) == 0 and count(s['bought'], 120, 262, 200, 280, red) > 20,
          f'{layout}: the rows out of reach after buying')
    # The exit row closes the box: no text left in it.
    for closed in ('closed', 'closed2'):
        check(bright(s[closed], 40, 228, 440, 408) < 30 and count(s[closed], 110, 176, 160, 194, yellow) == 0,
              f'{layout}: the box closed ({closed})')
    # Selling: the potions' row sells at 30; the money line goes from 40 to
    # 70 and the row's count (x 380) changes.
    price = same_text(s['selling'], ref['price30'], 320, 264, 380, 280)
    check(price == 0, f'{layout}: the potions sell at 30 ({price})')
    check(money('selling', 40) == 0, f'{layout}: the money line shows 40 while selling ({money("selling", 40)})')
    check(money('sold', 70) == 0, f'{layout}: the money line shows 70 after selling ({money("sold", 70)})')
    check(differs(s['selling'], s['sold'], 380, 264, 400, 280) > 5, f'{layout}: one potion fewer')

finish()
PY
echo "shop: ok"
