# The multiplayer front end, in RGB565 and RGB555: the title's multiplayer
# button leads to the hero selection, which lists a prepared hero file in
# slot 1 (its portrait, level and attributes) and slot 2 as empty; the empty
# slot leads to the new-hero dialog, where a named mage is made, and on to the
# connection dialog. Cancelling there returns to the hero selection.
source "$(dirname "$0")/lib/common.bash"

# A level-14 kind-1 hero "Garam" with a worn piece and 120 coins, written
# byte by byte as the hero file's layout gives it.
write_hero_file() {
  python3 - "$1" <<'PY'
import struct, sys
base = (47, 55, 30, 36, 38)
header = b'VESKA_MULTI'.ljust(20, b'\0') + b'Garam'.ljust(20, b'\0')
header += struct.pack('<iB3x5i', 1, 14, *base)
record = struct.pack('<10i', *base, 900, 150, 14, 2, 40000)
inventory = bytes(14)
inventory += struct.pack('<BB2xiii', 0, 1, 0, 1, 0)
inventory += struct.pack('<BB2xiii', 1, 49, 120, 0, 0)
inventory += struct.pack('<BB2xiii', 255, 0, 0, 0, 0)
assert len(header) == 68 and len(record) == 40
open(sys.argv[1], 'wb').write(header + record + inventory)
PY
}

script="wait 200
move 300 260
wait 30
ldown 300 260
lup 300 260
wait 100
move 500 200
wait 30
shot $OUT/select-hero.png
ldown 300 142
lup 300 142
wait 50
move 500 200
wait 30
shot $OUT/select-empty.png
ldown 200 400
lup 200 400
wait 100
shot $OUT/new-hero-empty.png
ldown 180 268
lup 180 268
ldown 380 240
lup 380 240
text 미르
wait 50
shot $OUT/new-hero-named.png
ldown 240 344
lup 240 344
wait 100
shot $OUT/connect.png
ldown 500 340
lup 500 340
wait 100
move 500 200
wait 30
shot $OUT/back-to-select.png
ldown 300 400
lup 300 400
wait 30
move 150 320
wait 30
shot $OUT/confirm.png
ldown 150 320
lup 150 320
wait 30
move 500 200
wait 30
shot $OUT/deleted.png
quit"

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  write_hero_file "$dir/MULTISAV.001"
  replay "$dir" "$script" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  for shot in select-hero select-empty new-hero-empty new-hero-named connect back-to-select confirm deleted; do
    [ -f "$OUT/$shot.png" ] || fail "RGB$layout: no $shot.png"
    mv "$OUT/$shot.png" "$OUT/$shot-$layout.png"
  done
  # The new hero is saved only from a game: no file is written for slot 2;
  # the deleted hero's file is gone.
  [ ! -e "$dir/MULTISAV.002" ] || fail "RGB$layout: the new hero's file was written"
  [ ! -e "$dir/MULTISAV.001" ] || fail "RGB$layout: the deleted hero's file is still there"
done

host_script="wait 200
ldown 300 260
lup 300 260
wait 100
ldown 200 400
lup 200 400
wait 100
ldown 380 240
lup 380 240
text 미르
ldown 240 344
lup 240 344
wait 100
ldown 200 181
lup 200 181
ldown 470 190
lup 470 190
text 127.0.0.1
ldown 130 344
lup 130 344
wait 200
ldown 260 364
lup 260 364
wait 100
ldown 390 212
lup 390 212
text 방
ldown 205 384
lup 205 384
until 30000 screen 13
wait 500
shot $OUT/host.png
quit"

port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
for layout in 565 555; do
  dir=$(work_copy host-$layout)
  replay "$dir" "$host_script" OMBREL_PIXELS=$layout OMBREL_NET_PORT=$port
  [ "$status" == 0 ] || fail "RGB$layout host: exit code $status: $(cat "$OUT/stderr")"
  [ -f "$OUT/host.png" ] || fail "RGB$layout: no host.png"
  mv "$OUT/host.png" "$OUT/host-$layout.png"
done

check_shots <<'PY' || exit 1
from shots import *

out = OUT

def count(px, x0, y0, x1, y1, test, step=1):
    return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if test(px(x, y)))

def yellow(p): return p[0] > 200 and 150 < p[1] < 230 and p[2] < 80
def green(p): return p[1] > 180 and p[0] < 220 and p[2] < 230 and p[1] > p[0]
def white(p): return min(p) > 240

for layout in ('565', '555'):
    sel = load(f'{out}/select-hero-{layout}.png')
    # The darkened panel inside the gold frame pieces.
    check(sum(sel(300, 300)) < 60, f'{layout}: panel not darkened {sel(300, 300)}')
    check(sel(95, 35)[0] > 120 and sel(95, 35)[1] > 90, f'{layout}: frame corner {sel(95, 35)}')
    # Nine yellow labels, one per slot row.
    for slot in range(9):
        y = 108 + 32 * slot
        check(count(sel, 300, y, 480, y + 16, yellow) > 20, f'{layout}: label {slot} missing')
    # Slot 0 holds the hero: a face portrait in colour, the six green stat labels and values.
    face = [sel(150 + x, 112 + y) for x in range(10, 62, 4) for y in range(20, 60, 4)]
    check(any(p[0] > 200 and p[1] > 160 for p in face), f'{layout}: no portrait face')
    # The first hero kind's face in its own colour, as on the map and in the party.
    looks = hue_counts(sel, 150, 112, 222, 184)
    check(dominant(looks) == 'red', f'{layout}: the portrait is not the first hero\'s red {looks}')
    check(count(sel, 158, 220, 240, 364, green, 2) > 40, f'{layout}: no attributes')
    # The selected slot's white outline at (286,100)-(484,124).
    check(white(sel(380, 100)) and white(sel(286, 112)), f'{layout}: selection outline {sel(380, 100)}')

    empty = load(f'{out}/select-empty-{layout}.png')
    check(white(empty(380, 132)) and not white(empty(380, 100)), f'{layout}: slot 1 not selected')
    # An empty slot: the grey silhouette, no colour face, no attributes.
    face = [empty(150 + x, 112 + y) for x in range(10, 62, 4) for y in range(20, 60, 4)]
    check(not any(p[0] > 200 and p[1] > 160 for p in face), f'{layout}: face shown for an empty slot')
    # The silhouette's RGB565 value 4369 is a dark blue.
    check(all(p[0] < 24 and 8 < p[1] < 40 and 120 < p[2] < 150 for p in face), f'{layout}: no silhouette {face[0]}')
    check(count(empty, 158, 220, 240, 364, green, 2) == 0, f'{layout}: attributes for an empty slot')

    # Dialog 107 over its picture: the three figures, the choose button grey
    # text while the name is empty, then black once a name is typed.
    a = load(f'{out}/new-hero-empty-{layout}.png')
    check(a(98, 200)[0] > 150 and a(98, 200)[2] < 80, f'{layout}: red figure {a(98, 200)}')
    check(a(178, 200)[2] > 150, f'{layout}: blue figure {a(178, 200)}')
    check(a(258, 200)[1] > 110, f'{layout}: green figure {a(258, 200)}')
    b = load(f'{out}/new-hero-named-{layout}.png')
    def dark(p): return max(p) < 60
    check(count(b, 192, 332, 288, 356, dark) > count(a, 192, 332, 288, 356, dark) + 10,
          f'{layout}: choose button not enabled by the name')
    check(count(b, 346, 232, 478, 250, dark) > 10, f'{layout}: no name in the edit')

    # The connection dialog (screen 10) on the lobby picture; cancel leads back.
    c = load(f'{out}/connect-{layout}.png')
    check(c(527, 290)[0] > 200 and c(527, 290)[1] > 170, f'{layout}: lobby picture {c(527, 290)}')
    check(count(c, 82, 192, 200, 210, dark) > 20, f'{layout}: no connection list')
    chosen = count(c, 82, 172, 360, 190, lambda p: p[2] > 100 and p[0] < 80)
    check(chosen > 500, f'{layout}: TCP/IP is not the chosen row ({chosen})')
    back = load(f'{out}/back-to-select-{layout}.png')
    check(count(back, 300, 108, 480, 124, yellow) > 20, f'{layout}: not back at the hero selection')

# Hosting alone: the play screen, its party panel, and the new hero's green
# selection ring at (256,256), where each start point's view puts it.
for layout in ('565', '555'):
    h = load(f'{out}/host-{layout}.png')
    ring = count(h, 230, 240, 285, 275, lambda p: p[1] > 150 and p[0] < 100 and p[2] < 100)
    check(ring > 40, f'{layout}: no selection ring at the start point ({ring})')
    check(count(h, 505, 210, 605, 280, lambda p: p[0] > 200 and p[1] > 170) > 100, f'{layout}: no portrait')

# The silhouette's colour loses its low green bit in RGB555: up to 16 there.
    # The confirmation box with its question, "yes" outlined; then slot 0
    # empty: its label like the others, the silhouette, no attributes.
    q = load(f'{out}/confirm-{layout}.png')
    check(white(q(170, 308)) and white(q(120, 320)), f'{layout}: yes not outlined')
    check(count(q, 130, 280, 400, 296, lambda p: min(p) > 150) > 30, f'{layout}: no question')
    d = load(f'{out}/deleted-{layout}.png')
    check(count(d, 300, 108, 480, 124, yellow) > 20, f'{layout}: slot 0 label')
    check(count(d, 158, 220, 240, 364, green, 2) == 0, f'{layout}: attributes after deleting')
    check(d(180, 140)[2] > 120 and d(180, 140)[0] < 24, f'{layout}: no silhouette after deleting {d(180, 140)}')

for shot, limit in (('select-hero', 8), ('select-empty', 16), ('new-hero-named', 8)):
    a, b = load(f'{out}/{shot}-565.png'), load(f'{out}/{shot}-555.png')
    worst = max(abs(u - v) for y in range(0, 480, 3) for x in range(0, 640, 3) for u, v in zip(a(x, y), b(x, y)))
    check(worst <= limit, f'{shot}: RGB555 differs from RGB565 by {worst}')

finish()
PY
echo "multi_screens: ok"
