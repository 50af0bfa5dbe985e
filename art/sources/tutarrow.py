"""The tutorial's pointing arrow: a plain bitmap the game turns about its top-left corner,
45 degrees on the first level, where it marks the one square that takes the arrow.

There the game puts the corner at (W/2 + 270, H/2 - 20) and the 9 x 5 grid of that level is
centred on the screen, so the marked square (5, 3) is centred 120 left of and 170 below the
corner. Turned 45 degrees, the image's downward line at x = 44 runs through that point; the
arrow points down along it and stops short of the square's centre. (Only that level shows the
arrow: the fast-forward lesson, where the game would turn it -90 degrees, is on another level
here.)"""
from lib.svgkit import GOLD, HILITE, OUTLINE, Doc, Image, poly, shade

W, H = 100, 214
X = 44          # the arrow's line
TIP = 200       # 45 du short of the square's centre once scaled by 0.8


def images(scale):
    d = Doc(W, H, W / 2.0, H / 2.0, 1.0)   # origin at the top-left corner
    pts = [(X, TIP), (X + 38, TIP - 62), (X + 15, TIP - 62), (X + 15, 14), (X - 15, 14), (X - 15, TIP - 62),
           (X - 38, TIP - 62)]
    d.path(poly([(x + 3, y + 4) for x, y in pts]), fill=OUTLINE, opacity=0.35, stroke=OUTLINE, sw=7)
    d.path(poly(pts), fill=d.linear([(0, shade(GOLD, 0.15)), (1, shade(GOLD, -0.12))], x2=1, y2=0),
           stroke=OUTLINE, sw=7)
    d.path(poly([(X - 7, 24), (X - 7, TIP - 70), (X - 26, TIP - 70)], close=False), stroke=HILITE, sw=5,
           opacity=0.6)
    return [Image("tut_action_level1Arrow", d, trim=False)]
