# What the desktop does to the window, and input that comes quicker than a
# step. Full screen: a focus lost before the first frame minimises the game
# and the focus coming back lets it play on; Alt+Tab and the minimise box
# stop it until the window is restored or focused again. In a window on the
# play screen: the pointer at the right edge scrolls the view only while it is
# over the window; I pressed and released within one step opens the
# character view.
source "$(dirname "$0")/lib/common.bash"

title="unfocus
focus
wait 100
move 300 190
wait 50
shot $OUT/focused.png
alttab
move 300 420
wait 100
shot $OUT/alttab.png
restore
wait 100
shot $OUT/restored.png
minimize
move 300 190
wait 100
shot $OUT/minimized.png
focus
wait 100
shot $OUT/refocused.png
quit"

play="$NEW_GAME
shot $OUT/start.png
move 639 200
leave
wait 1500
shot $OUT/left.png
move 639 200
wait 1500
shot $OUT/edge.png
move 300 10
key I down
key I up
wait 200
shot $OUT/tap.png
quit"

full=$(work_copy full)
detach "$full/init.txt"
sed -i 's/FULL_SCREEN OFF/FULL_SCREEN ON/' "$full/init.txt"
replay "$full" "$title"
[ "$status" == 0 ] || fail "full screen: exit code $status: $(cat "$OUT/stderr")"
replay "$(work_copy window)" "$play"
[ "$status" == 0 ] || fail "window: exit code $status: $(cat "$OUT/stderr")"

check_shots <<'PY' || exit 1
from shots import *

s = {n: load(f'{OUT}/{n}.png') for n in 'focused alttab restored minimized refocused start left edge tap'.split()}
# The title: the lit castle window, and which of the single-player (top) and
# exit (bottom) buttons is lit by the pointer.
castle = lambda px: px(85, 270)[0] > 200 and px(85, 270)[1] > 170
lit = lambda px, y: px(230, y)[0] > 110
for name, single in (('focused', 1), ('alttab', 1), ('restored', 0), ('minimized', 0), ('refocused', 1)):
    px = s[name]
    check(castle(px), f'{name}: no title')
    check(lit(px, 165) == bool(single) and lit(px, 389) != bool(single),
          f'{name}: the {"single-player" if single else "exit"} button is not the lit one')

VIEW = (16, 16, 464, 464)
moved = differs(s['start'], s['edge'], *VIEW)
still = differs(s['start'], s['left'], *VIEW)
check(moved > 20000, f'the pointer at the edge scrolls: {moved} pixels changed')
check(still < moved // 10, f'the pointer gone from the window scrolls nothing: {still} pixels changed')
label = lambda p: abs(p[0] - 200) < 12 and abs(p[1] - 180) < 12 and abs(p[2] - 130) < 12
check(count(s['tap'], 160, 20, 464, 260, label) > 300, 'a quick tap of I opens no character view')
finish()
PY
echo "window events: ok"
