"""Hole mouths: one looping animation per mouth type.

Drawn around the mouth's pivot, which the game puts 22.5 du below the cell
centre; the ground of the row below covers whatever reaches past the cell.
Mouths are mirrored and turned by quarter turns for some cells, so each one
stands on its own without a lighting cue that would look wrong when turned.
"""
import math

from lib.svgkit import (DETAIL_W, HILITE, MOUTH_THROAT, OUTLINE, OUTLINE_W, TONGUE, TOOTH, Doc, Image,
                        blob_points, f, frame_name, mix, poly, shade, smooth_closed)

# Every mouth the hole table can ask for; "1" is also the fallback.
MOUTH_TYPES = ["1", "4", "7", "A", "A2", "C2", "D", "E2", "H", "H_1", "W", "X"]
FRAMES = 24

STYLE = {
    #       lips       width height teeth    eyes tongue  extra
    "1":   ("#D9437E", 118, 84, "round",  0, "rest", None),
    "4":   ("#B2449E", 112, 80, "fangs",  0, "rest", None),
    "7":   ("#C7365A", 124, 78, "shark",  0, None, None),
    "A":   ("#E0588C", 110, 86, "round",  0, "out", None),
    "A2":  ("#9C4FC4", 126, 70, "many",   2, "rest", None),
    "C2":  ("#C8488F", 96, 96, "ring",    0, None, None),
    "D":   ("#D24A70", 116, 82, "round",  0, "rest", "drool"),
    "E2":  ("#A2469A", 120, 74, "buck",   2, "rest", "sleepy"),
    "H":   ("#CF3F73", 114, 80, "fangs",  1, "rest", None),
    "H_1": ("#B54AA8", 118, 78, "round",  3, "rest", None),
    "W":   ("#BF3A66", 122, 76, "zigzag", 0, None, None),
    "X":   ("#D65596", 112, 84, "buck",   0, "out", None),
}


def tooth(d, x, y, w, h, down=True, sharp=True):
    s = 1 if down else -1
    if sharp:
        pts = [(x - w / 2, y), (x + w / 2, y), (x + w * 0.08, y + s * h), (x - w * 0.08, y + s * h)]
        d.path(smooth_closed(pts, 0.4), fill=TOOTH, stroke=OUTLINE, sw=2.5)
    else:
        d.path("M%s,%s V%s A%s,%s 0 0 %d %s,%s V%s Z" % (f(x - w / 2), f(y), f(y + s * (h - w / 2)), f(w / 2),
                                                      f(w / 2), 0 if down else 1, f(x + w / 2),
                                                      f(y + s * (h - w / 2)), f(y)),
               fill=TOOTH, stroke=OUTLINE, sw=2.5)


def teeth_row(d, style, w, top, bottom, open_k):
    """Teeth along the top edge (pointing down) and bottom edge (pointing up)."""
    if style == "round":
        for x in (-22, -7, 8, 23):
            tooth(d, x, top, 14, 14, True, False)
        for x in (-14, 14):
            tooth(d, x, bottom, 13, 11, False, False)
    elif style == "fangs":
        for x in (-26, 26):
            tooth(d, x, top, 14, 30 + 6 * open_k, True, True)
        for x in (-8, 8):
            tooth(d, x, top, 10, 9, True, False)
        for x in (-18, 18):
            tooth(d, x, bottom, 10, 10, False, True)
    elif style == "shark":
        n = 7
        for i in range(n):
            x = -w * 0.34 + i * (w * 0.68) / (n - 1)
            tooth(d, x, top, 12, 15, True, True)
        for i in range(n - 1):
            x = -w * 0.30 + i * (w * 0.60) / (n - 2)
            tooth(d, x, bottom, 11, 13, False, True)
    elif style == "many":
        n = 9
        for i in range(n):
            x = -w * 0.36 + i * (w * 0.72) / (n - 1)
            tooth(d, x, top, 9, 9, True, False)
        for i in range(n - 2):
            x = -w * 0.28 + i * (w * 0.56) / (n - 3)
            tooth(d, x, bottom, 8, 8, False, False)
    elif style == "buck":
        for x in (-9, 9):
            tooth(d, x, top, 17, 22, True, False)
    elif style == "zigzag":
        n = 6
        for i in range(n):
            x = -w * 0.32 + i * (w * 0.64) / (n - 1)
            tooth(d, x, top, 16, 18, True, True)
            tooth(d, x + (w * 0.64) / (n - 1) / 2.0 if i < n - 1 else x, bottom, 14, 16, False, True)


def mouth_frame(scale, kind, i):
    lips, w, h, teeth, eyes, tongue, extra = STYLE[kind]
    t = i / float(FRAMES)
    d = Doc(200, 200, 0, 0, scale)
    breathe = math.sin(2 * math.pi * t)
    open_k = 0.82 + 0.18 * breathe
    if extra == "sleepy":
        open_k = 0.6 + 0.12 * breathe
    # the pit: a soft dark rim around the mouth, so the hole reads as a hole
    d.ellipse(0, 2, w / 2 + 12, h / 2 + 10, fill=d.radial([(0, "#1A0008", 0.55), (0.75, "#1A0008", 0.4),
                                                          (1, "#1A0008", 0.0)], fx=0.5, fy=0.5, cx=0.5, cy=0.5,
                                                         r=0.5))
    if teeth == "ring":
        mouth_ring(d, lips, w, h, open_k, t)
    else:
        ow, oh = w, h * (0.75 + 0.25 * open_k)
        outer = blob_points(0, 0, ow / 2, oh / 2, n=24, wobble=[(4, 0.025)], phase=t * 2 * math.pi)
        # squarer than an ellipse: a wide grin
        outer = [(x * (1.0 + 0.08 * abs(math.sin(math.atan2(y, x) * 2))), y) for x, y in outer]
        d.path(smooth_closed(outer), fill=d.lit(lips, 0.7), stroke=OUTLINE, sw=OUTLINE_W)
        iw, ih = ow * 0.78, oh * 0.66 * open_k
        inner = blob_points(0, 2, iw / 2, ih / 2, n=24)
        inner_d = smooth_closed(inner)
        d.path(inner_d, fill=d.radial([(0, "#000000"), (0.6, MOUTH_THROAT), (1, shade(MOUTH_THROAT, 0.12))],
                                      fx=0.5, fy=0.6, cx=0.5, cy=0.55, r=0.6), stroke=OUTLINE, sw=DETAIL_W)
        clip = d.clip(inner_d)
        d.add('<g clip-path="%s">' % clip)
        # uvula and tongue
        d.path(smooth_closed(blob_points(0, 2 - ih * 0.2, 5, 8, n=10)), fill=shade(TONGUE, -0.15))
        if tongue:
            ty = 2 + ih * 0.42
            d.ellipse(0, ty, iw * 0.32, ih * 0.32, fill=d.lit(TONGUE), stroke=OUTLINE, sw=3)
            d.path("M0,%s V%s" % (f(ty - ih * 0.22), f(ty)), stroke=shade(TONGUE, -0.25), sw=2.5)
        teeth_row(d, teeth, iw, 2 - ih / 2 - 2, 2 + ih / 2 + 2, open_k)
        d.add("</g>")
        if tongue == "out":
            # tongue hanging over the lower lip, swinging a little
            sw_ = 6 * math.sin(2 * math.pi * t + 1)
            tip = (sw_, oh / 2 + 18 + 3 * breathe)
            pts = [(-16, oh / 2 - 12), (16, oh / 2 - 12), (tip[0] + 13, tip[1] - 4), (tip[0], tip[1] + 6),
                   (tip[0] - 13, tip[1] - 4)]
            d.path(smooth_closed(pts, 0.9), fill=d.lit(TONGUE), stroke=OUTLINE, sw=DETAIL_W)
            d.path("M%s,%s Q%s,%s %s,%s" % (f(0), f(oh / 2 - 6), f(sw_ * 0.5), f(oh / 2 + 6), f(tip[0]),
                                             f(tip[1] - 2)), stroke=shade(TONGUE, -0.25), sw=2.5)
        # lip shine
        d.path("M%s,%s Q0,%s %s,%s" % (f(-ow * 0.3), f(-oh * 0.42), f(-oh * 0.52), f(ow * 0.3), f(-oh * 0.42)),
               stroke=HILITE, sw=3.5, opacity=0.45)
        if extra == "drool":
            k = (t * 1.0) % 1.0
            x = ow * 0.22
            y0 = oh / 2 - 4
            ln = 8 + 22 * k
            d.path("M%s,%s q-5,%s 0,%s q5,-4 0,-%s Z" % (f(x - 2), f(y0), f(ln * 0.5), f(ln), f(ln)),
                   fill="#D8F3FF", stroke=OUTLINE, sw=2, opacity=0.95)
            d.circle(x - 2, y0 + ln + 4, 5 + 2 * k, fill="#D8F3FF", stroke=OUTLINE, sw=2)
    mouth_eyes(d, eyes, w, h, t, extra == "sleepy")
    if extra == "sleepy":
        k = t
        d.circle(w * 0.42, -h * 0.2 - 10 * k, 5 + 10 * math.sin(math.pi * k), fill="#CFF2FF", stroke=OUTLINE, sw=2,
                 opacity=0.85)
    return d


def mouth_ring(d, lips, w, h, open_k, t):
    """A round sucker mouth with a ring of teeth that slowly turns."""
    r = w / 2
    d.circle(0, 0, r, fill=d.lit(lips, 0.7), stroke=OUTLINE, sw=OUTLINE_W)
    for k in range(10):
        a = 2 * math.pi * k / 10
        d.ellipse(math.cos(a) * r * 0.82, math.sin(a) * r * 0.82, 4, 3, fill=shade(lips, -0.15))
    ri = r * (0.58 + 0.1 * open_k)
    d.circle(0, 0, ri, fill=d.radial([(0, "#000000"), (0.7, MOUTH_THROAT), (1, shade(MOUTH_THROAT, 0.12))],
                                     fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.5), stroke=OUTLINE, sw=DETAIL_W)
    n = 12
    for k in range(n):
        a = 2 * math.pi * (k / float(n) + t / n)
        x, y = math.cos(a) * ri, math.sin(a) * ri
        pts = [(x + math.cos(a + 1.57) * 5, y + math.sin(a + 1.57) * 5),
               (x - math.cos(a + 1.57) * 5, y - math.sin(a + 1.57) * 5),
               (x * 0.62, y * 0.62)]
        d.path(poly(pts), fill=TOOTH, stroke=OUTLINE, sw=2)
    d.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(-r * 0.6), f(-r * 0.7), f(r * 0.9), f(r * 0.9), f(r * 0.6), f(-r * 0.7)),
           stroke=HILITE, sw=3.5, opacity=0.45)


def mouth_eyes(d, n, w, h, t, sleepy):
    if n == 0:
        return
    blink = (t % 1.0) > 0.88
    pos = {1: [(0, -h / 2 - 14)], 2: [(-w * 0.28, -h / 2 - 10), (w * 0.28, -h / 2 - 10)],
           3: [(-w * 0.34, -h / 2 - 4), (0, -h / 2 - 18), (w * 0.34, -h / 2 - 4)]}[n]
    for k, (x, y) in enumerate(pos):
        r = 13 if n == 1 else 10
        look = 3 * math.sin(2 * math.pi * t + k)
        if sleepy or blink:
            d.circle(x, y, r, fill=d.lit("#D9C3E6"), stroke=OUTLINE, sw=DETAIL_W)
            d.path("M%s,%s q%s,%s %s,0" % (f(x - r * 0.8), f(y), f(r * 0.8), f(r * 0.5), f(r * 1.6)),
                   stroke=OUTLINE, sw=3)
        else:
            d.circle(x, y, r, fill="#FFF7D6", stroke=OUTLINE, sw=DETAIL_W)
            d.ellipse(x + look, y + 1, r * 0.45, r * 0.65, fill=mix("#F5C400", OUTLINE, 0.1))
            d.ellipse(x + look, y + 1, r * 0.15, r * 0.55, fill=OUTLINE)
            d.circle(x + look - r * 0.3, y - r * 0.35, r * 0.18, fill=HILITE)


def images(scale):
    out = []
    for kind in MOUTH_TYPES:
        for i in range(FRAMES):
            # "Mouth <type>_0000"...: the view asks for the prefix "Mouth <type>_0"
            out.append(Image(frame_name("Mouth %s_" % kind, i), mouth_frame(scale, kind, i)))
    return out
