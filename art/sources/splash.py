"""The studio logo shown on the white splash: a glub curled into a "Q" and
the name "Quennelworth"."""
import math

from lib.svgkit import BLUSH, GLUB, HILITE, OUTLINE, WINDOW_RED, Doc, Image, blob_points, f, smooth_closed


def images(scale):
    w, h = 1100, 360
    d = Doc(w, h, 0, 0, 1.0)
    # emblem: a round glub whose tail curls out like the stroke of a Q
    ex, ey = -400, 0
    d.path("M%s,%s C%s,%s %s,%s %s,%s" % (f(ex + 60), f(ey + 70), f(ex + 110), f(ey + 120), f(ex + 150),
                                          f(ey + 110), f(ex + 170), f(ey + 80)), stroke=OUTLINE, sw=34)
    d.path("M%s,%s C%s,%s %s,%s %s,%s" % (f(ex + 60), f(ey + 70), f(ex + 110), f(ey + 120), f(ex + 150),
                                          f(ey + 110), f(ex + 170), f(ey + 80)), stroke=WINDOW_RED, sw=20)
    d.path(smooth_closed(blob_points(ex, ey, 118, 112, n=28, wobble=[(3, 0.015)])), fill=d.lit(GLUB),
           stroke=OUTLINE, sw=12)
    d.highlight(ex - 50, ey - 60, 30, 14, rot=-35, opacity=0.6)
    for sx in (-1, 1):
        x = ex + sx * 38
        d.ellipse(x, ey - 10, 22, 28, fill="#FFFFFF", stroke=OUTLINE, sw=7)
        d.ellipse(x + 4, ey - 5, 13, 17, fill=OUTLINE)
        d.circle(x - 2, ey - 13, 6, fill=HILITE)
        d.ellipse(ex + sx * 70, ey + 32, 16, 10, fill=BLUSH, opacity=0.85)
    d.path("M%s,%s q30,26 60,0" % (f(ex - 30), f(ey + 38)), stroke=OUTLINE, sw=8)
    # the name
    d.text(-250, 40, "Quennelworth", 116, OUTLINE, family="URW Gothic", weight="bold", anchor="start",
           extra='letter-spacing="-2"')
    d.text(-250, 40, "Q", 116, WINDOW_RED, family="URW Gothic", weight="bold", anchor="start")
    d.path("M%s,%s H%s" % (f(-240), f(96), f(500)), stroke=WINDOW_RED, sw=8)
    _ = math
    return [Image("quennelworth", d, trim=False)]
