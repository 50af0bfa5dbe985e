"""Lettering as SVG outlines taken from the game's own fonts, so drawings do not
depend on the fonts installed where the art is built. Needs python3-fonttools."""
import os

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONTS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     "assets", "fonts")
_cache = {}


def _font(name):
    if name not in _cache:
        _cache[name] = TTFont(os.path.join(FONTS, name))
    return _cache[name]


def text_width(text, size, font="Comfortaa-Bold.ttf", spacing=0.0):
    ft = _font(font)
    cmap = ft.getBestCmap()
    hmtx = ft["hmtx"]
    k = size / ft["head"].unitsPerEm
    return sum(hmtx[cmap[ord(c)]][0] * k + spacing for c in text) - spacing


def glyph_paths(text, size, x=0.0, y=0.0, font="Comfortaa-Bold.ttf", spacing=0.0, anchor="middle"):
    """One path per letter: [(d, x_left, advance)], baseline at y. anchor: start/middle."""
    ft = _font(font)
    cmap = ft.getBestCmap()
    gs = ft.getGlyphSet()
    hmtx = ft["hmtx"]
    k = size / ft["head"].unitsPerEm
    if anchor == "middle":
        x -= text_width(text, size, font, spacing) / 2.0
    out = []
    for c in text:
        gname = cmap[ord(c)]
        pen = SVGPathPen(gs)
        gs[gname].draw(TransformPen(pen, (k, 0, 0, -k, x, y)))
        adv = hmtx[gname][0] * k
        out.append((pen.getCommands(), x, adv))
        x += adv + spacing
    return out


def text_path(text, size, x=0.0, y=0.0, font="Comfortaa-Bold.ttf", spacing=0.0, anchor="middle"):
    return " ".join(d for d, _, _ in glyph_paths(text, size, x, y, font, spacing, anchor) if d)
