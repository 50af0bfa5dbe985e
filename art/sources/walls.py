"""Wall blocks for the grid's blocked cells: chunky boulders seen from the
front and a little from above, so their tops rise over the cell behind."""
import math
import random

from lib.svgkit import (DETAIL_W, HILITE, OUTLINE, OUTLINE_W, Doc, Image, blob_points, f, heart_path, poly,
                        rounded_rect, shade, smooth_closed, star_points)

ROCK = "#7D6BA3"
MOSS = "#76B84E"
COUNT = 11
TOP = -104     # top of a block (du, cell coordinates): 29 du above the cell
BOTTOM = 72


def block(d, col, rnd):
    wob = [(5, 0.012), (3, 0.01)]
    pts = blob_points(0, (TOP + BOTTOM) / 2.0, 74, (BOTTOM - TOP) / 2.0, n=28, wobble=wob,
                      phase=rnd.uniform(0, 6))
    # squarer: push the points toward the box
    sq = []
    cy = (TOP + BOTTOM) / 2.0
    for x, y in pts:
        a = math.atan2(y - cy, x)
        k = 1.0 / max(abs(math.cos(a)) ** 0.35, abs(math.sin(a)) ** 0.35)
        sq.append((x * min(k, 1.18), cy + (y - cy) * min(k, 1.12)))
    sq = [(max(-74, min(74, x)), max(TOP, min(BOTTOM, y))) for x, y in sq]
    d.path(smooth_closed(sq), fill=d.linear([(0, shade(col, 0.04)), (1, shade(col, -0.14))]),
           stroke=OUTLINE, sw=OUTLINE_W)
    # top face, lit
    top = blob_points(0, TOP + 38, 64, 30, n=20, wobble=[(4, 0.03)], phase=rnd.uniform(0, 6))
    d.path(smooth_closed(top), fill=d.lit(shade(col, 0.12)))
    d.highlight(-34, TOP + 22, 18, 7, rot=-20, opacity=0.35)
    # a few chips on the front
    for _ in range(3):
        x, y = rnd.uniform(-50, 50), rnd.uniform(-20, 50)
        d.path("M%s,%s q6,-4 12,0" % (f(x), f(y)), stroke=shade(col, -0.22), sw=3)


def moss_cap(d, rnd):
    pts = []
    for i in range(13):
        x = -66 + i * 11
        pts.append((x, TOP + 30 + rnd.uniform(-4, 4)))
    drips = [(x, y + (rnd.uniform(6, 22) if i % 3 == 1 else 0)) for i, (x, y) in enumerate(pts)]
    shape = [(-62, TOP + 8), (0, TOP + 2), (62, TOP + 8)] + drips[::-1]
    d.path(smooth_closed(shape, 0.7), fill=d.lit(MOSS), stroke=OUTLINE, sw=DETAIL_W)


def mushroom(d, x, y, s, col="#E2474B"):
    d.path(rounded_rect(x - 5 * s, y - 14 * s, 10 * s, 16 * s, 4 * s), fill="#FFF1DC", stroke=OUTLINE, sw=3)
    d.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(x - 16 * s), f(y - 12 * s), f(16 * s), f(13 * s), f(x + 16 * s),
                                           f(y - 12 * s)), fill=d.lit(col), stroke=OUTLINE, sw=3)
    for dx, dy, r in ((-7, -19, 2.6), (4, -22, 3), (9, -15, 2)):
        d.circle(x + dx * s, y + dy * s, r * s, fill="#FFF1DC")


def wall(scale, k):
    d = Doc(200, 300, 0, 0, scale)
    rnd = random.Random(k * 31)
    col = [ROCK, "#8B6F9C", "#6F74A8", ROCK, "#80679E", "#7A76A6", "#8A6A95", ROCK, "#6E6F9F", "#7D6BA3",
           "#86709F"][k - 1]
    block(d, col, rnd)
    if k == 1:
        moss_cap(d, rnd)
    elif k == 2:
        d.path("M-8,%s l10,24 l-8,18 l12,26" % f(TOP + 48), stroke=OUTLINE, sw=4)
        d.path("M-6,%s l10,24 l-8,18 l12,26" % f(TOP + 50), stroke=shade(col, 0.2), sw=1.5)
    elif k == 3:
        mushroom(d, -30, TOP + 40, 1.2)
        mushroom(d, 6, TOP + 34, 0.8, "#F08A3C")
        mushroom(d, 34, TOP + 44, 1.0)
    elif k == 4:
        for x, h, a in ((-18, 46, -14), (6, 62, 4), (28, 40, 18)):
            pts = [(x - 9, TOP + 44), (x - 9, TOP + 44 - h * 0.7), (x, TOP + 44 - h), (x + 9, TOP + 44 - h * 0.7),
                   (x + 9, TOP + 44)]
            pts = [(px + (TOP + 44 - py) * math.tan(math.radians(a)), py) for px, py in pts]
            d.path(poly(pts), fill=d.lit("#7EE7F2"), stroke=OUTLINE, sw=3.5)
            d.path("M%s,%s L%s,%s" % (f(pts[1][0] + 3), f(pts[1][1] + 4), f(pts[0][0] + 4), f(pts[0][1] - 4)),
                   stroke=HILITE, sw=2.5, opacity=0.7)
    elif k == 5:
        # a sleepy rock creature
        y = -2
        for sx in (-1, 1):
            d.path("M%s,%s q12,9 24,0" % (f(sx * 26 - 12), f(y)), stroke=OUTLINE, sw=DETAIL_W)
        d.path("M-8,%s q8,6 16,0" % f(y + 26), stroke=OUTLINE, sw=3.5)
        d.ellipse(-42, y + 16, 9, 5, fill="#FF8FB5", opacity=0.6)
        d.ellipse(42, y + 16, 9, 5, fill="#FF8FB5", opacity=0.6)
    elif k == 6:
        for x in (-44, -18, 20, 46):
            d.path("M%s,%s l-6,-16 l6,7 l4,-18 l4,18 l6,-9 l-4,18 Z" % (f(x - 3), f(TOP + 40)), fill=d.lit(MOSS),
                   stroke=OUTLINE, sw=2.5)
        cx, cy = 4, TOP + 14
        for a in range(5):
            ang = 2 * math.pi * a / 5
            d.circle(cx + math.cos(ang) * 8, cy + math.sin(ang) * 8, 6.5, fill="#FFE3F0", stroke=OUTLINE, sw=2.5)
        d.circle(cx, cy, 5, fill="#FFC531", stroke=OUTLINE, sw=2.5)
        d.path("M%s,%s V%s" % (f(cx), f(cy + 12), f(TOP + 40)), stroke="#3F8A35", sw=3)
    elif k == 7:
        for x in (-44, -14, 16, 46):
            h = 26 + (x % 3) * 4
            d.path(poly([(x - 11, TOP + 38), (x, TOP + 38 - h), (x + 11, TOP + 38)]), fill=d.lit("#F3E6D0"),
                   stroke=OUTLINE, sw=3.5)
    elif k == 8:
        pts = blob_points(14, TOP + 6, 34, 24, n=14, wobble=[(3, 0.05)])
        d.path(smooth_closed(pts), fill=d.lit(shade(col, 0.06)), stroke=OUTLINE, sw=OUTLINE_W)
        d.highlight(2, TOP - 4, 10, 5, opacity=0.4)
    elif k == 9:
        for x0, ph in ((-40, 0.0), (10, 1.4), (44, 2.6)):
            pts = []
            for i in range(8):
                y = TOP + 24 + i * 16
                pts.append((x0 + 8 * math.sin(i * 0.9 + ph), y))
            d.path("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts), stroke=OUTLINE, sw=7)
            d.path("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts), stroke="#4FA44A", sw=3.5)
            for i in range(1, 8, 2):
                x, y = pts[i]
                d.ellipse(x + 6, y, 7, 4, fill=d.lit("#6CC45A"), stroke=OUTLINE, sw=2)
    elif k == 10:
        pts = star_points(0, 6, 26, 11, n=5)
        d.path(poly(pts), fill="none", stroke=shade(col, -0.25), sw=7)
        d.path(poly(pts), fill="none", stroke="#9CF0FF", sw=3, opacity=0.9)
    elif k == 11:
        for x, y, r in ((-38, TOP + 34, 11), (-18, TOP + 30, 7), (30, TOP + 36, 13), (46, TOP + 26, 7)):
            d.path(smooth_closed(blob_points(x, y, r, r * 0.7, n=10)), fill=d.lit(shade(col, 0.1)), stroke=OUTLINE,
                   sw=3)
        d.path(heart_path(0, -4, 10), fill="#FF6F9A", stroke=OUTLINE, sw=3, opacity=0.9)
    return d


def images(scale):
    out = [Image("wall_%03d" % k, wall(scale, k)) for k in range(1, COUNT + 1)]
    # a random draw of exactly 0 asks for number 000: show the first wall then
    out.append(Image("wall_000", wall(scale, 1)))
    return out
