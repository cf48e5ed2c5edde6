"""Finding the network replays' texts in their shots."""
from shots import *

out = OUT
JOINED, LEFT, JOINED_NURI, LEFT_MIR, OWNER, CHAT, GARAM, MIR, NURI, DAON = range(10)
refs = {}

def ink(n):
    if n not in refs:
        ref = load(f'{out}/text{n}-565.png')
        refs[n] = [(x - 100, y - 100) for y in range(90, 130) for x in range(90, 400) if ref(x, y) != (0, 0, 0)]
    return refs[n]

def find_text(px, n, x0, y0, x1, y1):
    """Whether text n stands, alone in its colour over its box, at some place
    whose origin lies in [x0, x1) x [y0, y1)."""
    dots = ink(n)
    set_dots = set(dots)
    w = max(d[0] for d in dots) + 1
    h = max(d[1] for d in dots) + 1
    for y in range(y0, y1):
        for x in range(x0, x1):
            colour = px(x + dots[0][0], y + dots[0][1])
            if any(px(x + dx, y + dy) != colour for dx, dy in dots):
                continue
            if all((px(x + dx, y + dy) == colour) == ((dx, dy) in set_dots) for dy in range(h) for dx in range(w)):
                return True
    return False

def message(px, n):
    return find_text(px, n, 28, 50, 33, 160)

def panel_name(px, n):
    return find_text(px, n, 500, 280, 540, 380)

def blue_centre(px):
    """The client's blue-robed hero: the middle of its robe's pixels in the view."""
    pts = [(x, y) for y in range(30, 440) for x in range(16, 464) if px(x, y)[2] > 150 and px(x, y)[0] < 90 and px(x, y)[1] < 130]
    if len(pts) < 200:
        return None
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))

