"""Painting an image from its name and size alone: panels, buttons, arrows, stars, pips,
curtain pieces. Used for skeleton regions and requests; specific drawings override it."""
import math
import zlib

from lib.svgkit import (GLUB, GOLD, HILITE, MONSTER_PURPLE, OUTLINE, PILL_PINK, blob_points, f, rounded_rect, shade,
                        smooth_closed)
from sources import uikit

PALETTE = [uikit.UI_BLUE, "#8B5BD6", PILL_PINK, GLUB, GOLD, "#FF8A3D", "#5BD35B"]
PANEL = "#5B2E7E"


def colour_of(name):
    low = name.lower()
    for key, col in (("red", "#E0394E"), ("blue", "#2E9BE6"), ("green", "#5BD35B"), ("orange", "#FF8A3D"),
                     ("pink", PILL_PINK), ("purple", MONSTER_PURPLE), ("yellow", GOLD), ("gold", GOLD),
                     ("black", uikit.UI_DEEP), ("white", "#F4EEF6"), ("aqua", GLUB)):
        if key in low:
            return col
    return PALETTE[zlib.crc32(name.encode()) % len(PALETTE)]


def panel(d, w, h, col=PANEL, r=None, sw=8):
    r = min(w, h) * 0.22 if r is None else r
    m = sw
    d.path(rounded_rect(-w / 2 + m + 4, -h / 2 + m + 8, w - 2 * m, h - 2 * m, r), fill=OUTLINE, opacity=0.3)
    d.path(rounded_rect(-w / 2 + m, -h / 2 + m, w - 2 * m - 4, h - 2 * m - 8, r), fill=d.lit(col, 0.6),
           stroke=OUTLINE, sw=sw)
    inner = min(w, h) * 0.06
    if w > 80 and h > 80:
        d.path(rounded_rect(-w / 2 + m + inner, -h / 2 + m + inner, w - 2 * m - 4 - 2 * inner,
                            h - 2 * m - 8 - 2 * inner, max(r - inner, 4)), fill="none", stroke=HILITE, sw=3,
               opacity=0.18)
    d.highlight(-w * 0.25, -h * 0.32, w * 0.16, max(h * 0.05, 3), rot=-4, opacity=0.25)


def blob(d, w, h, col):
    pts = blob_points(0, 0, w / 2 - 10, h / 2 - 12, n=26, wobble=[(5, 0.04), (3, 0.03)])
    d.path(smooth_closed(pts), fill=d.lit(col), stroke=OUTLINE, sw=max(4, min(w, h) * 0.04))
    d.highlight(-w * 0.2, -h * 0.25, w * 0.14, h * 0.06, rot=-30, opacity=0.45)


def arrow_button(d, w, h, col, left):
    r = min(w, h) / 2 - 8
    d.circle(3, 5, r, fill=OUTLINE, opacity=0.3)
    d.circle(0, 0, r, fill=d.lit(col), stroke=OUTLINE, sw=6)
    s = r / 45.0
    g = '<g transform="scale(%s 1)">' % ("-1" if left else "1")
    d.add(g)
    uikit.arrow_right(d, 3 * s, 0, s)
    d.add("</g>")


def paint(d, name, w, h):
    low = name.lower()
    col = colour_of(name)
    if "star" in low and abs(w - h) < max(w, h) * 0.3:
        uikit.star_shape(d, 0, min(w, h) * 0.03, min(w, h) * 0.45, d.lit(uikit.STAR), sw=max(3, min(w, h) * 0.06))
    elif "arrow" in low or "next" in low or "back" in low or "prev" in low:
        arrow_button(d, w, h, col, left=("back" in low or "prev" in low or "left" in low))
    elif "pip" in low or "dot" in low or "circle" in low:
        r = min(w, h) / 2 - 4
        d.circle(0, 0, r, fill=d.lit(col), stroke=OUTLINE, sw=max(3, r * 0.15))
        d.highlight(-r * 0.3, -r * 0.35, r * 0.3, r * 0.14, rot=-30, opacity=0.6)
    elif "cloud" in low or "blob" in low or "curtain" in low:
        blob(d, w, h, col)
    elif "button" in low or "losenge" in low or "lozenge" in low:
        panel(d, w, h, col, r=min(w, h) / 2 - 8, sw=6)
    else:
        panel(d, w, h, PANEL if max(w, h) > 400 else col)
    _ = (math, f, shade)
