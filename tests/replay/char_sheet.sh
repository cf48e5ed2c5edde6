# The character sheet at its fullest, in RGB565 and RGB555: a save whose
# first hero stands one point of experience short of level 2 with 125
# unspent points is loaded, and the hero's character view opened. The nearly
# full experience bar ends clear of the sheet's right border, and the count
# of points stands clear of the grey "+" plate and of the life label after it.
source "$(dirname "$0")/lib/common.bash"

MAKE_SAVE=$(dirname "$OMBREL")/make_save

script="wait 100
$(click 300 190)
wait 100
$(click 300 260)
wait 100
$(click 300 144)
move 10 10
wait 50
$(click 200 400)
move 470 10
wait 100
$(click $FIRST_PORTRAIT)
$(press I)
move 470 10
wait 200
shot $OUT/sheet.png
quit"

# Slot 1's first hero record: after the 36-byte header, the map-state block
# (clock, size S, S bytes) and an explored buffer for each of the surface
# world's 22 saved maps; its level at +36, points at +40, experience at +44.
nearly_level_two() {
  python3 - "$1" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
size = struct.unpack_from('<I', data, 40)[0]
hero = 36 + 8 + size + 22 * 65536
assert data[hero] == 14 and struct.unpack_from('<i', data, hero + 36)[0] == 1, 'no level-1 hero on map 14'
struct.pack_into('<ii', data, hero + 40, 125, 649)
open(path, 'wb').write(data)
PY
}

for layout in 565 555; do
  dir=$(work_copy data-$layout)
  "$MAKE_SAVE" "$dir" 1 || fail "make_save"
  nearly_level_two "$dir/OMBRESAV.002" || fail "the save's hero record was not found"
  replay "$dir" "$script" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "RGB$layout: exit code $status: $(cat "$OUT/stderr")"
  [ -s "$OUT/stderr" ] && fail "RGB$layout: standard error: $(cat "$OUT/stderr")"
  mv "$OUT/sheet.png" "$OUT/sheet-$layout.png"
done

check_shots <<'PY' || exit 1
from shots import *

bar = lambda p: p[0] > 230 and p[1] > 230 and p[2] < 60
points = lambda p: p[0] > 230 and p[1] > 220 and 110 < p[2] < 170
label = lambda p: near(p, (200, 180, 130), 12)
sheet_border = lambda p: near(p, (120, 95, 60), 12)
PLATE = (304, 109, 338, 129)

for layout in LAYOUTS:
    px = shots(['sheet'], layout)['sheet']
    # The bar: 649 of 650 fills 89 of its 90 pixels; the sheet's right border
    # is the first border pixel right of it on a row below the bar's well.
    filled = [x for x in range(300, 464) if bar(px(x, 80))]
    border = next((x for x in range(400, 464) if sheet_border(px(x, 100))), None)
    check(len(filled) == 89, f'{layout}: the experience bar is {len(filled)} pixels long')
    check(border is not None, f'{layout}: no sheet border')
    if filled and border is not None:
        check(max(filled) + 3 <= border, f'{layout}: the bar ends at {max(filled)}, the border is at {border}')
    # The count: none of it on the plate, all of it before the life label,
    # with blank columns between.
    check(count(px, *PLATE, points) == 0, f'{layout}: the count of points lies on the "+" plate')
    columns = [x for x in range(PLATE[2], 400) if any(points(px(x, y)) for y in range(110, 130))]
    check(len(columns) > 6, f'{layout}: no count of points right of the plate')
    first_label = next((x for x in range(PLATE[2], 400) if any(label(px(x, y)) for y in range(110, 130))), None)
    check(first_label is not None, f'{layout}: no life label')
    if columns and first_label is not None:
        check(max(columns) + 3 <= first_label, f'{layout}: the count ends at {max(columns)}, the label at {first_label}')

finish()
PY
echo "char_sheet: ok"
