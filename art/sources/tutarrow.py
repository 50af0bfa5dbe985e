"""The tutorial's pointing arrow, shown as a plain bitmap turned about its top-left corner
(45 degrees on the first level, -90 on the fast-forward lesson). Drawn pointing up with its
tip near the top-left, so that -90 degrees makes it point left at the fast-forward button
and the tip stays close to the point the game places it at."""
from lib.svgkit import GOLD, HILITE, OUTLINE, Doc, Image, poly, shade

W, H = 120, 260


def images(scale):
    d = Doc(W, H, W / 2.0, H / 2.0, 1.0)   # origin at the top-left corner
    cx = W / 2.0
    pts = [(cx, 8), (cx + 52, 78), (cx + 22, 78), (cx + 22, 250), (cx - 22, 250), (cx - 22, 78), (cx - 52, 78)]
    d.path(poly([(x + 4, y + 5) for x, y in pts]), fill=OUTLINE, opacity=0.35, stroke=OUTLINE, sw=8)
    d.path(poly(pts), fill=d.linear([(0, shade(GOLD, 0.15)), (1, shade(GOLD, -0.12))], x2=1, y2=0),
           stroke=OUTLINE, sw=8)
    d.path(poly([(cx - 8, 40), (cx - 30, 70), (cx - 12, 70), (cx - 12, 236)], close=False), stroke=HILITE, sw=6,
           opacity=0.6)
    return [Image("tut_action_level1Arrow", d, trim=False)]
