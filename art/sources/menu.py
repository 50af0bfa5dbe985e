"""The menu sheet: the level map squares, pip numbers, achievement icons, badges, the
prompts of the level select, the corner blobs and the credits band (design size)."""
import math

from lib.svgkit import (GLUB, GOLD, HILITE, MONSTER_ORANGE, MONSTER_PURPLE, OUTLINE, PILL_CREAM, PILL_PINK, PORTAL,
                        STONE, SWITCH_YELLOW, TENTACLE, WINDOW_RED, Doc, Image, blob_points, f, poly, rounded_rect,
                        shade, smooth_closed)
from sources import uikit

MAP = 40   # du between squares on the level map


def square(d, col, r=7):
    d.path(rounded_rect(-19, -19, 38, 38, r), fill=d.lit(col), stroke=OUTLINE, sw=3)


def map_square(scale, letter):
    d = Doc(44, 44, 0, 0, scale)
    if letter == "B":
        square(d, "#A08CCB", 5)
        d.path("M-14,-2 H14 M-2,-2 V14 M6,-14 V-2", stroke=shade("#A08CCB", -0.25), sw=2.5)
    elif letter in "UDLR":
        d.circle(0, 0, 18, fill=d.lit(GOLD), stroke=OUTLINE, sw=3)
        rot = {"U": 0, "R": 90, "D": 180, "L": 270}[letter]
        pts = [(0, -11), (10, 1), (4, 1), (4, 10), (-4, 10), (-4, 1), (-10, 1)]
        d.path(poly(pts), fill=HILITE, stroke=OUTLINE, sw=1.5, extra='transform="rotate(%d)"' % rot)
    elif letter == "S":
        d.group("rotate(-35)", lambda: (
            d.path(rounded_rect(-18, -9, 36, 18, 9), fill=PILL_CREAM, stroke=OUTLINE, sw=3),
            d.path("M0,-9 H-9 A9,9 0 0 0 -9,9 H0 Z", fill=PILL_PINK)))
        d.group("rotate(-35)", lambda: d.path(rounded_rect(-18, -9, 36, 18, 9), fill="none", stroke=OUTLINE, sw=3))
    elif letter == "G":
        square(d, MONSTER_PURPLE)
        d.circle(0, 0, 8, fill=HILITE, stroke=OUTLINE, sw=2)
        d.circle(1, 1, 3.5, fill=OUTLINE)
    elif letter == "M":
        square(d, "#6C5C86")
        d.circle(0, 0, 10, fill=d.lit(SWITCH_YELLOW), stroke=OUTLINE, sw=2.5)
    elif letter == "T":
        square(d, MONSTER_ORANGE)
        d.circle(0, 0, 10, fill=HILITE, stroke=OUTLINE, sw=2)
        d.path("M0,0 V-7 M0,0 L5,3", stroke=OUTLINE, sw=2)
    elif letter == "H":
        square(d, "#3A0515", 10)
        d.path("M-12,-3 Q0,10 12,-3 Q0,3 -12,-3 Z", fill="#F2577A")
        for x in (-7, 0, 7):
            d.path("M%s,-7 l3,6 l3,-6 Z" % f(x - 3), fill="#FFF8EC")
    elif letter == "I":
        square(d, "#4F7A22")
        for x in (-9, 0, 9):
            d.path("M%s,14 Q%s,0 %s,-12" % (f(x), f(x + 6), f(x)), stroke="#C4F27E", sw=4)
    elif letter == "J":
        square(d, "#5C1A48")
        d.path("M-4,14 C-14,2 8,-4 -2,-14", stroke=TENTACLE, sw=7)
        d.path("M-4,14 C-14,2 8,-4 -2,-14", stroke=shade(TENTACLE, 0.25), sw=2.5)
    elif letter == "W":
        d.ellipse(0, 0, 14, 19, fill=d.lit(PORTAL), stroke=OUTLINE, sw=3)
        d.path("M0,0 m-6,0 a6,6 0 1 1 6,6", stroke=HILITE, sw=2.5)
    elif letter == "X":
        square(d, "#B77A45", 12)
        d.circle(0, -1, 11, fill=d.lit("#7FE3DA"), stroke=OUTLINE, sw=2.5)
        d.circle(-4, -2, 2, fill=OUTLINE)
        d.circle(4, -2, 2, fill=OUTLINE)
    return d


def number(scale, n):
    d = Doc(110, 90, 0, 0, scale)
    uikit.letters(d, str(n), 64, 0, 24, HILITE, sw=12)
    return d


def corner_blob(scale):
    """A shy backdrop creature peeking from the corners: close to the window red."""
    d = Doc(400, 400, 0, 0, scale)
    body = shade(WINDOW_RED, -0.08)
    pts = blob_points(0, 20, 160, 150, n=26, wobble=[(5, 0.05), (3, 0.03)], phase=0.6)
    d.path(smooth_closed(pts), fill=d.lit(body, 0.6), stroke=shade(body, -0.14), sw=8)
    for ang in (-60, -100, -140):
        a = math.radians(ang)
        x, y = math.cos(a) * 150, 20 + math.sin(a) * 140
        d.path("M%s,%s Q%s,%s %s,%s" % (f(x * 0.9), f(y * 0.9), f(x * 1.1), f(y * 1.1 - 30), f(x * 1.2 + 20),
                                        f(y * 1.2 - 40)), stroke=body, sw=16)
        d.circle(x * 1.2 + 20, y * 1.2 - 40, 14, fill="#FFD54A", stroke=shade(body, -0.14), sw=5)
        d.circle(x * 1.2 + 22, y * 1.2 - 39, 6, fill=OUTLINE)
    d.ellipse(-10, 0, 62, 66, fill="#FFF4E0", stroke=shade(body, -0.14), sw=8)
    d.circle(6, 8, 30, fill="#FFB53D")
    d.circle(8, 10, 15, fill=OUTLINE)
    d.circle(-6, -8, 8, fill=HILITE)
    d.path("M-80,90 Q0,130 80,90", stroke=shade(body, -0.18), sw=8)
    d.highlight(-70, -70, 40, 16, rot=-35, opacity=0.18)
    return d


def band(scale):
    """The credits band: stretched thirty times sideways, so it is flat across and shaded
    only from top to bottom. A burnt orange, dark enough everywhere for the white credit
    lines on it to read at 4.5 : 1 or better (the faint top edge included)."""
    d = Doc(100, 920, 0, 0, scale)
    d.path("M-50,-460 H50 V460 H-50 Z", fill=d.linear([(0, "#B8480C"), (0.3, "#A23C08"), (1, "#7E2C06")]))
    d.path("M-50,-460 H50 V-452 H-50 Z", fill=HILITE, opacity=0.07)
    return d


MENU_PROMPTS = ["button_a", "key_space", "dpad_down", "key_down", "dpad_up", "key_up", "dpad_right", "key_right",
                "dpad_left", "key_left", "button_b", ("key_z", "key_z_narrow")]


def images(scale):
    out = [Image("Map/" + c, map_square(scale, c)) for c in "BDGHIJLMRSTUWX"]
    out += [Image(str(n), number(scale, n)) for n in range(1, 11)]
    out += uikit.pick(["iconStar", "iconEmpty", "blackLosenge", "iconLock"], scale)
    out += uikit.pick(MENU_PROMPTS, scale)
    out.append(Image("cornerBlobs", corner_blob(scale)))
    out.append(Image("orange", band(scale), trim=False))
    _ = (GLUB, STONE)
    return out
