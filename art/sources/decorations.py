"""Level decorations ("monster bits"): big shapes on the backdrop around the
play area. Names hold no "_" (the level file splits its entries at "_")."""
import math

from lib.svgkit import OUTLINE, Doc, Image, blob_points, f, shade, smooth_closed, star_points
from sources.common import draw_tentacle, tentacle_line

BASE = "#A3101E"
DARK = "#7A0814"
LINE = "#5C0712"
EYE = "#FFD54A"


def eye(d, x, y, r, look=(0, 0)):
    d.circle(x, y, r, fill="#FFF3C4", stroke=LINE, sw=4)
    d.ellipse(x + look[0], y + look[1], r * 0.5, r * 0.62, fill=EYE)
    d.ellipse(x + look[0], y + look[1], r * 0.16, r * 0.55, fill=OUTLINE)
    d.circle(x + look[0] - r * 0.3, y + look[1] - r * 0.35, r * 0.16, fill="#FFFFFF")


def tentacle_bit(scale):
    d = Doc(400, 500, 0, 0, scale)
    line = tentacle_line(0, 220, 380, 0.25, 0.6, curl=2.6, n=14, lean=-0.1)
    n = len(line)
    from sources.common import ribbon
    widths = [70 + (16 - 70) * (i / (n - 1.0)) ** 0.8 for i in range(n)]
    d.path(smooth_closed(ribbon(line, widths), 0.8), fill=d.lit(BASE, 0.6), stroke=LINE, sw=6)
    for i in range(2, n - 3):
        x, y = line[i]
        d.circle(x + widths[i] * 0.22, y, widths[i] * 0.12, fill=shade(BASE, 0.12), stroke=LINE, sw=2.5)
    return d


def eyestalk_bit(scale):
    d = Doc(300, 500, 0, 0, scale)
    d.path("M-22,230 C-30,120 20,40 0,-120 L26,-118 C46,40 10,120 24,230 Z", fill=d.lit(BASE, 0.6), stroke=LINE,
           sw=6)
    d.path(smooth_closed(blob_points(12, -160, 62, 56, n=16)), fill=d.lit(shade(BASE, 0.05), 0.6), stroke=LINE,
           sw=6)
    eye(d, 12, -160, 40, look=(-8, 4))
    d.path("M-38,-196 q50,-30 100,0", stroke=LINE, sw=6)
    return d


def claw_bit(scale):
    d = Doc(450, 400, 0, 0, scale)
    d.path("M-200,150 C-120,60 -60,20 0,10 L30,60 C-40,80 -110,120 -160,190 Z", fill=d.lit(BASE, 0.6),
           stroke=LINE, sw=6)
    for a, ln in ((-40, 150), (-5, 170), (30, 140)):
        r = math.radians(a)
        bx, by = 10, 30
        tx, ty = bx + math.cos(r) * ln, by + math.sin(r) * ln - 60
        d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(bx - 18), f(by), f((bx + tx) / 2 - 10), f((by + ty) / 2 - 40), f(tx), f(ty),
            f((bx + tx) / 2 + 20), f((by + ty) / 2 - 10), f(bx + 18), f(by + 8)), fill=d.lit("#F2DCC0", 0.6),
            stroke=LINE, sw=5)
    return d


def horn_bit(scale):
    d = Doc(300, 450, 0, 0, scale)
    pts = [(-70, 200), (-60, 60), (-20, -80), (40, -190), (30, -60), (40, 80), (70, 200)]
    d.path(smooth_closed(pts, 0.7), fill=d.lit("#EBD3B4", 0.6), stroke=LINE, sw=6)
    for i in range(5):
        y = 150 - i * 60
        w = 68 - i * 13
        d.path("M%s,%s q%s,-14 %s,0" % (f(-w + i * 6), f(y), f(w), f(2 * w)), stroke=shade("#EBD3B4", -0.2), sw=5)
    return d


def fin_bit(scale):
    d = Doc(500, 350, 0, 0, scale)
    spine = [(-200, 130), (-120, -60), (-40, -130), (40, -110), (120, -150), (200, 130)]
    d.path(smooth_closed(spine, 0.6), fill=d.lit(DARK, 0.6), stroke=LINE, sw=6)
    for x in (-120, -40, 40, 120):
        d.path("M%s,120 L%s,%s" % (f(x * 0.9), f(x), f(-90 if x != 120 else -120)), stroke=shade(DARK, 0.12), sw=6)
    return d


def spore_bit(scale):
    d = Doc(350, 350, 0, 0, scale)
    for k in range(12):
        a = 2 * math.pi * k / 12
        x, y = math.cos(a) * 110, math.sin(a) * 110
        d.path(smooth_closed(star_points(x, y, 34, 16, n=4, rot=math.degrees(a)), 0.5), fill=shade(BASE, 0.06),
               stroke=LINE, sw=4)
    d.path(smooth_closed(blob_points(0, 0, 110, 110, n=20, wobble=[(6, 0.04)])), fill=d.lit(BASE, 0.6), stroke=LINE,
           sw=6)
    for k in range(7):
        a = 2 * math.pi * k / 7 + 0.3
        d.circle(math.cos(a) * 60, math.sin(a) * 60, 12, fill=DARK)
    eye(d, 0, 0, 30)
    return d


def images(scale):
    return [
        Image("bitTentacle", tentacle_bit(scale)),
        Image("bitEyeStalk", eyestalk_bit(scale)),
        Image("bitClaw", claw_bit(scale)),
        Image("bitHorn", horn_bit(scale)),
        Image("bitFin", fin_bit(scale)),
        Image("bitSpore", spore_bit(scale)),
    ]
