"""The title sheet: the game's name, the backdrop clouds, the loading pips, the babies the
home screen releases and the home screen's play prompt (design size)."""
import math

from lib import glyphs
from lib.svgkit import GLUB, GOLD, HILITE, MONSTER_ORANGE, MONSTER_PURPLE, OUTLINE, PILL_PINK, Doc, Image, f, shade
from sources import babies, background, uikit

TITLE = "Murkwiggle"
LETTER_COLOURS = [GLUB, GOLD, PILL_PINK, "#8FD13F", MONSTER_PURPLE, MONSTER_ORANGE, GLUB, GOLD, PILL_PINK,
                  "#8FD13F"]


def lettering(scale, size=250):
    """The name in fat candy letters on a wave, each letter its own colour."""
    spacing = -6
    w = glyphs.text_width(TITLE, size, spacing=spacing)
    d = Doc(int(w / 50 + 2) * 50, 400, 0, 0, scale)
    letters = glyphs.glyph_paths(TITLE, size, 0, 80, spacing=spacing)
    placed = []
    for i, (p, x, adv) in enumerate(letters):
        cx = x + adv / 2.0
        dy = 16 * math.sin(i * 1.1)
        rot = 5 * math.sin(i * 1.7 + 0.5)
        placed.append((p, cx, dy, rot, LETTER_COLOURS[i % len(LETTER_COLOURS)]))
    tf = lambda cx, dy, rot, ox=0, oy=0: 'transform="translate(%s %s) rotate(%s %s %s)"' % (
        f(ox), f(dy + oy), f(rot), f(cx), f(0))
    for p, cx, dy, rot, col in placed:         # drop shadow
        d.path(p, fill=OUTLINE, stroke=OUTLINE, sw=44, opacity=0.35, extra=tf(cx, dy, rot, 8, 14))
    for p, cx, dy, rot, col in placed:         # thick outline, merged behind all letters
        d.path(p, fill=OUTLINE, stroke=OUTLINE, sw=36, extra=tf(cx, dy, rot))
    for p, cx, dy, rot, col in placed:
        fill = d.linear([(0, shade(col, 0.2)), (0.55, col), (1, shade(col, -0.14))])
        d.path(p, fill=fill, stroke=shade(col, -0.2), sw=6, extra=tf(cx, dy, rot))
    for p, cx, dy, rot, col in placed:         # glossy top light
        clip = d.clip("M-2000,-400 H2000 V%s H-2000 Z" % f(-size * 0.42 + 80))
        d.add('<g clip-path="%s">' % clip)
        d.path(p, fill=HILITE, opacity=0.35, extra=tf(cx, dy, rot))
        d.add("</g>")
    return d


def pip(scale, r):
    d = Doc(r * 2 + 20, r * 2 + 20, 0, 0, scale)
    d.circle(0, 0, r, fill=d.lit(GLUB), stroke=OUTLINE, sw=max(4, r * 0.18))
    d.highlight(-r * 0.3, -r * 0.35, r * 0.32, r * 0.16, rot=-30, opacity=0.7)
    return d


def images(scale):
    out = [Image("title_murkwiggle", lettering(scale))]
    out.append(Image("cloud_red", background.cloud(scale, "red")))
    out.append(Image("cloud_green", background.cloud(scale, "green")))
    out.append(Image("loader_pipSmall", pip(scale, 14)))
    out.append(Image("loader_pipBig", pip(scale, 24)))
    out += babies.images(scale)
    out += uikit.pick(["button_a", "key_space"], scale)
    return out
