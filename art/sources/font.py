"""Bitmap font: the digits and "-" of the level's counters and label.

Glyphs are not trimmed and have whole-pixel widths: the text layout takes a
glyph's width from the sheet and its centre at half that width.
"""
from lib.svgkit import OUTLINE, Doc, Image

HEIGHT = 84      # px, every glyph
PAD = 16         # px around the letter skeleton: outline and shadow
TOP = 13         # px from the top to the skeleton's top

# Letter skeletons (stroked centre lines) in a box 56 px high; value = (width, path).
GLYPHS = {
    "0": (34, "M17,0 A17,28 0 1 1 17,56 A17,28 0 1 1 17,0 Z"),
    "1": (20, "M3,10 L15,1 V56"),
    "2": (34, "M2,12 C4,-1 32,-2 33,14 C34,27 18,36 2,56 H34"),
    "3": (33, "M2,6 C13,-3 33,1 31,14 C30,23 21,26 14,27 C24,27 34,31 33,42 C32,57 9,60 1,50"),
    "4": (35, "M25,56 V1 L1,38 H35"),
    "5": (33, "M31,1 H6 L4,24 C13,18 33,20 33,37 C33,57 9,60 1,50"),
    "6": (33, "M29,3 C13,-2 1,14 1,36 C1,50 9,56 17,56 C27,56 33,48 33,38 C33,28 26,22 17,22 C9,22 2,28 1,36"),
    "7": (33, "M1,2 H33 C23,18 15,34 13,56"),
    "8": (32, "M16,27 C5,27 3,20 3,14 C3,5 10,1 16,1 C23,1 30,5 30,14 C30,20 28,27 16,27 C5,27 1,33 1,41 "
              "C1,51 9,56 16,56 C24,56 32,51 32,41 C32,33 28,27 16,27 Z"),
    "9": (33, "M4,53 C20,58 32,42 32,20 C32,6 24,0 17,0 C7,0 1,8 1,18 C1,28 8,34 17,34 C25,34 31,28 32,20"),
    "-": (20, "M1,30 H19"),
}


def glyph(ch):
    w, path = GLYPHS[ch]
    width = w + 2 * PAD
    d = Doc(width, HEIGHT, width / 2.0, HEIGHT / 2.0, 1.0)
    gid = d.uid("g")
    d.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">'
                  '<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.55" stop-color="#FFF6DA"/>'
                  '<stop offset="1" stop-color="#FFD45A"/></linearGradient>' % (gid, TOP, TOP + 56))
    base = 'transform="translate(%d %d)"' % (PAD, TOP)
    shadow = 'transform="translate(%d %d)"' % (PAD + 2, TOP + 5)
    d.path(path, stroke=OUTLINE, sw=24, opacity=0.45, extra=shadow)
    d.path(path, stroke=OUTLINE, sw=24, extra=base)
    d.path(path, stroke="url(#%s)" % gid, sw=13, extra=base)
    d.path(path, stroke="#FFFFFF", sw=3.5, opacity=0.8, extra='transform="translate(%d %d)"' % (PAD - 1, TOP - 2))
    return d


def images(scale):
    return [Image(ch, glyph(ch), trim=False) for ch in "0123456789-"]
