"""Sprite sets rewritten as a smaller data set would hold them:
python3 gos.py shorten FILE ANIMATION HEIGHT cuts every frame of one
animation to its first HEIGHT rows (the file is replaced, not written
through, since the replays' data copies are hard links)."""
import os
import struct
import sys

RECORD = 28  # frame count, size, hot point, unread bytes
FRAME = 5    # length, two unread bytes, display time


def rows_end(rows, n):
    """The offset after the first n encoded rows."""
    pos = 0
    for _ in range(n):
        while True:
            skip = rows[pos]
            pos += 1
            if skip == 0xFF:
                break
            pos += 1 + 2 * rows[pos]
    return pos


def shorten(path, animation, height):
    data = open(path, 'rb').read()
    out = bytearray(data[:2])
    pos, index = 2, 0
    while pos < len(data) and data[pos] != 0xFF:
        record = bytearray(data[pos:pos + RECORD])
        pos += RECORD
        if index == animation:
            struct.pack_into('<H', record, 3, height)
        out += record
        for _ in range(record[0]):
            length = struct.unpack_from('<H', data, pos)[0]
            frame = bytearray(data[pos:pos + FRAME])
            rows = data[pos + FRAME:pos + FRAME + length]
            pos += FRAME + length
            if index == animation:
                rows = rows[:rows_end(rows, height)]
                struct.pack_into('<H', frame, 0, len(rows))
            out += frame + rows
        index += 1
    out += data[pos:]
    os.remove(path)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    if sys.argv[1] == 'shorten':
        shorten(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
