"""The flying babies of the clearing cut scene (and of the home screen when every level is
perfect): little glubs drawn head-up, so the game can turn them to fly head first."""
import math

from lib.svgkit import BLUSH, DETAIL_W, HILITE, OUTLINE, Doc, Image, f
from sources.common import glub_body

BOY = "#7FE3DA"
GIRL = "#FF9FC8"


def baby(scale, girl):
    d = Doc(150, 170, 0, 0, scale)
    col = GIRL if girl else BOY
    # little arms thrown back in flight
    for sx in (-1, 1):
        def arm(sx=sx):
            d.ellipse(0, -16, 9, 18, fill=d.lit(col), stroke=OUTLINE, sw=4)
        d.group("translate(%s 18) rotate(%s)" % (f(sx * 36), f(sx * 40)), arm)
    cx, cy = glub_body(d, 0, 58, 92, 104, color=col, phase=0.8)
    ey = cy - 6
    for sx in (-1, 1):
        x = sx * 17
        d.ellipse(x, ey, 9, 12, fill=OUTLINE)
        d.circle(x - 3, ey - 5, 3.5, fill=HILITE)
        d.circle(x + 3, ey + 4, 1.6, fill=HILITE)
        d.ellipse(sx * 31, ey + 14, 8, 5, fill=BLUSH, opacity=0.85)
    d.path("M-11,%s q11,13 22,0 Z" % f(ey + 14), fill="#B3264E", stroke=OUTLINE, sw=3)
    if girl:
        # a bow on top
        for sx in (-1, 1):
            d.path("M0,%s L%s,%s L%s,%s Z" % (f(cy - 50), f(sx * 24), f(cy - 64), f(sx * 24), f(cy - 36)),
                   fill=d.lit("#FF4F8F"), stroke=OUTLINE, sw=4)
        d.circle(0, cy - 50, 8, fill="#FF4F8F", stroke=OUTLINE, sw=4)
    else:
        d.path("M%s,%s q-6,-18 8,-26 q-3,12 6,16" % (f(cx - 4), f(cy - 48)), fill=d.lit(col), stroke=OUTLINE,
               sw=3.5)
    _ = (math, DETAIL_W)
    return d


def images(scale):
    return [Image("cs_babyBoy", baby(scale, False)), Image("cs_babyGirl", baby(scale, True))]
