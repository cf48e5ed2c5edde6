"""Waits until the X screen shows the picture of a headless shot.

sdl_smoke.py FRAMEBUFFER REFERENCE.png SCALE LEFT TOP SECONDS [X0 Y0 X1 Y1]

FRAMEBUFFER is the screen that Xvfb keeps in a file (-fbdir, XWD format,
32 bits a pixel); the game's 640x480 picture lies at (LEFT, TOP) enlarged
SCALE times. Exits 0 once nine in ten of the sampled points match the
reference, 1 when SECONDS pass first (the last screen is kept as
FRAMEBUFFER.png beside it). With X0 Y0 X1 Y1 only the points of that part of
the picture are compared: where two screens differ.
"""
import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'replay', 'lib'))
from png import load  # noqa: E402

STEP = 4  # every fourth pixel of every fourth row


def read_screen(path):
    """(width, height, pixel function (x, y) -> (r, g, b))."""
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    size, width, height, bits, pitch, colours = header[0], header[4], header[5], header[11], header[12], header[19]
    assert bits == 32, 'expected a 32-bit screen'
    start = size + colours * 12
    little = header[7] == 0

    def px(x, y):
        b = data[start + y * pitch + x * 4:start + y * pitch + x * 4 + 3]
        return (b[2], b[1], b[0]) if little else (b[1], b[2], b[3])
    return width, height, px


def write_png(path, width, height, px):
    rows = b''.join(b'\0' + bytes(c for x in range(width) for c in px(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows)) +
                  chunk(b'IEND', b''))


def matching(screen, ref, scale, left, top, area):
    width, height, px = screen
    x0, y0, x1, y1 = area
    points = [(x, y) for y in range(y0, y1, STEP) for x in range(x0, x1, STEP)]
    if left + 640 * scale > width or top + 480 * scale > height:
        return 0.0
    same = sum(1 for x, y in points if px(left + x * scale, top + y * scale) == ref(x, y))
    return same / len(points)


def main():
    fb, reference, scale, left, top, seconds = sys.argv[1:7]
    scale, left, top, deadline = int(scale), int(left), int(top), time.time() + float(seconds)
    area = tuple(int(n) for n in sys.argv[7:11]) or (0, 0, 640, 480)
    ref = load(reference)
    while True:
        screen = read_screen(fb)
        share = matching(screen, ref, scale, left, top, area)
        if share >= 0.9:
            print(f'{share:.0%} of the picture matches')
            return 0
        if time.time() > deadline:
            write_png(fb + '.png', *screen)
            print(f'only {share:.0%} of the picture matches (the screen is in {fb}.png)', file=sys.stderr)
            return 1
        time.sleep(0.5)


sys.exit(main())
