"""Pixel helpers shared by the replays' checks."""
import sys

from png import load

OUT = sys.argv[1] if len(sys.argv) > 1 else '.'
LAYOUTS = ('565', '555')
errors = []


def check(cond, what):
    if not cond:
        errors.append(what)


def finish():
    """Reports every failed check and exits 1 when there was one."""
    if errors:
        print('\n'.join(errors), file=sys.stderr)
        sys.exit(1)


def shots(names, layout):
    """The shots NAME-LAYOUT.png of the replay, as a dict of name -> pixel function."""
    return {n: load(f'{OUT}/{n}-{layout}.png') for n in names}


def near(p, colour, tol=10):
    return all(abs(a - b) <= tol for a, b in zip(p, colour))


def count(px, x0, y0, x1, y1, test):
    """How many pixels of the box [x0, x1) x [y0, y1) pass the test."""
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(px(x, y)))


def differs(a, b, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if a(x, y) != b(x, y))


def white(p):
    return min(p) > 230


def bright(p):
    return min(p) > 200


def yellow(p):
    return p[0] > 200 and p[1] > 150 and p[2] < 80


def red(p):
    return p[0] > 200 and p[1] < 140 and p[2] < 140


# The party panel's portraits, 84 pixels apart: the life gauge is the red bar
# at x 591-604, the mana gauge the blue bar at x 505-518, both over rows 14-71
# of the portrait; the empty part of a gauge is drawn over its top.
PORTRAIT_TOPS = (209, 293, 377)


def gauge(px, hero, life=True):
    """How many of a portrait's 58 gauge rows are filled."""
    top = PORTRAIT_TOPS[hero] + 14
    if life:
        return sum(1 for y in range(top, top + 58) if px(597, y)[0] > 150 and px(597, y)[1] < 100)
    return sum(1 for y in range(top, top + 58) if px(509, y)[2] > 150 and px(509, y)[0] < 120)


def same_text(shot, ref, x0, y0, x1, y1):
    """Whether the box of the shot holds exactly the text the reference (drawn
    by replay_text, white on black) holds there: the shot's pixels of the text's
    colour, whatever it is, are the reference's ink and no others. Answers the
    number of pixels that differ (0 when the same)."""
    ink = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if ref(x, y) != (0, 0, 0)}
    if not ink:
        return -1
    colours = {}
    for x, y in ink:
        colours[shot(x, y)] = colours.get(shot(x, y), 0) + 1
    colour = max(colours, key=colours.get)
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if ((x, y) in ink) != (shot(x, y) == colour))


def hue(p):
    """The hue family of a clearly coloured pixel - 'red', 'green' or 'blue' -
    or None for skin, leather, gold, steel and dark or pale pixels."""
    high, low = max(p), min(p)
    if high < 60 or high - low < 0.4 * high:
        return None
    r, g, b = p
    if high == r:
        h = 60 * (g - b) / (high - low)
    elif high == g:
        h = 120 + 60 * (b - r) / (high - low)
    else:
        h = 240 + 60 * (r - g) / (high - low)
    h %= 360
    if h >= 340 or h <= 20:
        return 'red'
    if 90 <= h <= 160:
        return 'green'
    if 200 <= h <= 260:
        return 'blue'
    return None


def hue_counts(px, x0, y0, x1, y1):
    """How many pixels of the box [x0, x1) x [y0, y1) fall in each hue family."""
    counts = {'red': 0, 'green': 0, 'blue': 0}
    for y in range(y0, y1):
        for x in range(x0, x1):
            h = hue(px(x, y))
            if h:
                counts[h] += 1
    return counts


def dominant(counts, share=2):
    """The hue family with at least 20 pixels and share times each other's, or None."""
    best = max(counts, key=counts.get)
    if counts[best] < 20 or any(counts[best] < share * n for h, n in counts.items() if h != best):
        return None
    return best
