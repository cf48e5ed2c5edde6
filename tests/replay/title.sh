#!/usr/bin/env bash
# Start-up on the project's data set reaches the title screen, in RGB565 and in
# RGB555: the menu picture, the four buttons, the hovered button lit, the
# cursor; the exit button ends the program with code 0. A missing sprite file
# stops start-up with its own text.
# Usage: title.sh OMBREL DATA_DIR OUT_DIR
set -u
ombrel=$(realpath "$1")
data=$(realpath "$2")
out=$(mkdir -p "$3" && realpath "$3")
fail() { echo "title.sh: $*" >&2; exit 1; }

# A data folder of links to the data set, leaving out the files named by a pattern.
data_without() {
    local dir="$out/data-$1"
    rm -rf "$dir" && mkdir -p "$dir/img"
    for f in "$data"/*; do [ -f "$f" ] && ln -s "$f" "$dir/"; done
    for f in "$data"/img/*; do
        case "$(basename "$f")" in $2) ;; *) ln -s "$f" "$dir/img/" ;; esac
    done
    echo "$dir"
}

cat > "$out/title.replay" <<REPLAY
wait 100
move 300 190
wait 50
shot $out/single-hover.png
move 300 420
wait 50
shot $out/exit-hover.png
ldown 300 420
lup 300 420
wait 200
REPLAY

run() {  # run LAYOUT DATA_DIR
    (cd "$2" && OMBREL_PIXELS=$1 OMBREL_REPLAY="$out/title.replay" timeout 30 "$ombrel" 2>"$out/stderr-$1.txt")
}

# RGB565 reads NAME.gos and RGB555 reads NAME0.gos: each runs without the other's files.
for layout in 565 555; do
    if [ $layout = 565 ]; then dir=$(data_without 565 '*0.gos'); else dir=$(data_without 555 '*[!0].gos'); fi
    # The shadow sets serve both layouts.
    for f in "$data"/img/*-d.gos; do ln -sf "$f" "$dir/img/"; done
    rm -f "$out/single-hover.png" "$out/exit-hover.png"
    run $layout "$dir"
    code=$?
    [ $code -eq 0 ] || fail "RGB$layout: exit code $code: $(cat "$out/stderr-$layout.txt")"
    for shot in single-hover exit-hover; do
        [ -f "$out/$shot.png" ] || fail "RGB$layout: no $shot.png"
        mv "$out/$shot.png" "$out/$shot-$layout.png"
    done
done

python3 - "$out" <<'PY' || exit 1
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 2, 'expects 8-bit RGB'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(width * 3), width * 3
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], prev[i - 3] if i >= 3 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return lambda x, y: tuple(rows[y][x * 3:x * 3 + 3])

out = sys.argv[1]
errors = []
def check(cond, what):
    if not cond: errors.append(what)

# Plate pixels of the four buttons (4 rows under each top edge); lit plates are
# bright orange, unlit ones dark brown.
buttons = {'single': (230, 165), 'multi': (230, 245), 'exit': (230, 389), 'credits': (560, 452)}
def lit(px): return px[0] > 110
def unlit(px): return 20 < px[0] < 90 and px[2] < 40

for layout in ('565', '555'):
    for shot, hovered, mouse in (('single-hover', 'single', (300, 190)), ('exit-hover', 'exit', (300, 420))):
        name = f'{shot}-{layout}'
        px = read_png(f'{out}/{name}.png')
        # The menu picture: a lit castle window and the night sky.
        w = px(85, 270)
        check(w[0] > 200 and w[1] > 170 and w[2] < 120, f'{name}: castle window {w}')
        check(px(320, 5)[2] > px(320, 5)[0], f'{name}: night sky {px(320, 5)}')
        for button, (x, y) in buttons.items():
            p = px(x, y)
            if button == hovered:
                check(lit(p), f'{name}: {button} should be lit, {p}')
            else:
                check(unlit(p), f'{name}: {button} should be unlit, {p}')
        # The cursor: its pale arrow just below and right of the mouse point.
        mx, my = mouse
        c = px(mx + 2, my + 6)
        check(c[0] > 230 and c[1] > 150, f'{name}: cursor {c}')
        check(px(mx + 14, my + 3) != c, f'{name}: cursor shape')

# RGB555 shows the same picture as RGB565, up to the precision of its green.
for shot in ('single-hover', 'exit-hover'):
    a, b = read_png(f'{out}/{shot}-565.png'), read_png(f'{out}/{shot}-555.png')
    worst = max(abs(u - v) for y in range(0, 480, 3) for x in range(0, 640, 3) for u, v in zip(a(x, y), b(x, y)))
    check(worst <= 8, f'{shot}: RGB555 differs from RGB565 by {worst}')

if errors:
    print('\n'.join(errors), file=sys.stderr)
    sys.exit(1)
PY

# A missing sprite file stops start-up with its text.
dir=$(data_without missing 'arms0.gos')
run 555 "$dir"
grep -qx "Error: Cannot load arms0.gos" "$out/stderr-555.txt" || fail "missing arms0.gos: $(cat "$out/stderr-555.txt")"
dir=$(data_without missing-shadow 'neya-d.gos')
run 565 "$dir"
grep -qx "Error: Cannot load neya-d.gos" "$out/stderr-565.txt" || fail "missing neya-d.gos: $(cat "$out/stderr-565.txt")"
echo "title.sh: ok"
