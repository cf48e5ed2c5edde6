"""Replay lines that find things on the data set's maps, for the story replays:

    story.py DATA view MAP X Y       centre the view on cell (X, Y) of map index MAP
                                     (a left click on the minimap)
    story.py DATA link MAP ID        centre the view on link point ID of MAP and
                                     right-click it: the selected heroes go through
    story.py DATA object MAP NUMBER  centre the view on event object NUMBER of MAP
                                     and right-click it: the selected hero talks
    story.py DATA walk MAP X Y       send the selected heroes to cell (X, Y)
                                     (a right click on the minimap)

The cells come from the map files themselves, so the replays follow the data
set wherever its writers put things."""
import sys

MAP_FILES = ('a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 t1 t2 t3 t4 c1 c2 d8 d9 a15 d11 d12 d13 '
             'b1 b2 b3 b4 b5 b6 b7 t5 t6 c4 c3 d1 d2 d3 d4 d5 d6 d7 c5 d10 b8 d14').split()
MINIMAP = (488, 35)  # the minimap's corner; the map's cells are centred in its 128x128
VIEW, TILES = 16, 14  # the view's corner on the screen, and its size in cells
KINDS = {'link': 6, 'object': 4}


def read_map(data, index):
    with open(f'{data}/map/{MAP_FILES[index]}.map', 'rb') as f:
        b = f.read()
    fields = [b[65538 + 200 * k:65538 + 200 * (k + 1)] for k in range(6)]
    return b[0], b[1], list(zip(*fields))


def minimap_point(width, height, x, y):
    return MINIMAP[0] + (128 - width) // 2 + x, MINIMAP[1] + (128 - height) // 2 + y


def click(button, x, y):
    d, u = ('ldown', 'lup') if button == 'l' else ('rdown', 'rup')
    return [f'move {x} {y}', f'{d} {x} {y}', f'{u} {x} {y}']


def view_on(width, height, x, y):
    """The lines that centre the view on a cell, and the cell's screen point then."""
    left = min(max(x - 7, 0), width - TILES)
    top = min(max(y - 7, 0), height - TILES)
    lines = click('l', *minimap_point(width, height, x, y)) + ['wait 100']
    return lines, (VIEW + (x - left) * 32 + 16, VIEW + (y - top) * 32 + 16)


def main(data, what, index, *args):
    width, height, placements = read_map(data, int(index))
    if what in KINDS:
        found = [p for p in placements if p[0] == KINDS[what] and p[3] == int(args[0])]
        if len(found) != 1:
            sys.exit(f'story.py: map {index} has {len(found)} {what} {args[0]}')
        x, y = found[0][1], found[0][2]
        lines, point = view_on(width, height, x, y)
        lines += click('r', *point) + ['move 470 10']
    elif what == 'view':
        lines, _ = view_on(width, height, int(args[0]), int(args[1]))
    elif what == 'walk':
        lines = click('r', *minimap_point(width, height, int(args[0]), int(args[1])))
    else:
        sys.exit(f'story.py: no {what}')
    print('\n'.join(lines))


if __name__ == '__main__':
    main(*sys.argv[1:])
