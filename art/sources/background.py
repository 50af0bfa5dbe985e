"""Level background: play-area colours and pattern, clouds, roaming monsters
and the ground tiles of the cells."""
import math
import random

from lib.svgkit import HILITE, OUTLINE, WINDOW_RED, Doc, Image, blob_points, f, mix, shade, smooth_closed

# Play-area colour of each group of ten levels: deep, calm tones the pieces pop from.
PLAY_COLOURS = ["#3E2158", "#1F3E5C", "#1C4C44", "#4A3A22", "#5A2142", "#2C2C66", "#2E4A1E", "#4B1C26"]

# Ground tiles by background code 1..9.
GROUNDS = [
    ("#D8B98E", "pebbles"),    # 1 sandy earth
    ("#86BE5E", "tufts"),      # 2 grass
    ("#A08CCB", "slabs"),      # 3 violet flagstones
    ("#8FA0BE", "cobbles"),    # 4 blue cobbles
    ("#E7A2BB", "pores"),      # 5 spongy pink
    ("#E3A062", "cracks"),     # 6 orange clay
    ("#63BBA8", "moss"),       # 7 teal moss
    ("#EEDFC4", "checker"),    # 8 cream tiles
    ("#9A7763", "roots"),      # 9 dark soil
]


def colour_square(scale, col):
    # 100 du square, stretched over the play area: keep it flat, a faint top light only
    d = Doc(100, 100, 0, 0, scale)
    d.path("M-50,-50 H50 V50 H-50 Z", fill=d.linear([(0, shade(col, 0.03)), (1, shade(col, -0.03))]))
    return d


def pattern(scale):
    """Faint bubbles and squiggles over the play area, fading out at the edges
    (drawn unscaled, so it must cover the largest play area)."""
    w, h = 1800, 1200
    d = Doc(w, h, 0, 0, scale)
    rnd = random.Random(7)
    mask = d.radial([(0, "#FFFFFF", 1.0), (0.7, "#FFFFFF", 0.8), (1, "#FFFFFF", 0.0)], fx=0.5, fy=0.5, cx=0.5,
                    cy=0.5, r=0.5)
    mid = d.uid("m")
    d.defs.append('<mask id="%s"><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/></mask>'
                  % (mid, f(-w / 2), f(-h / 2), f(w), f(h), mask))
    d.add('<g mask="url(#%s)">' % mid)
    # a loose grid of shapes, jittered, so the texture is even without clumps
    step = 90
    for gy in range(-h // 2, h // 2, step):
        for gx in range(-w // 2, w // 2, step):
            x = gx + step / 2 + rnd.uniform(-30, 30)
            y = gy + step / 2 + rnd.uniform(-30, 30)
            k = rnd.random()
            if k < 0.45:
                d.circle(x, y, rnd.uniform(5, 12), fill=HILITE, opacity=0.07)
            elif k < 0.7:
                d.circle(x, y, rnd.uniform(10, 20), fill="none", stroke=HILITE, sw=4, opacity=0.06)
            elif k < 0.9:
                a = rnd.uniform(0, 6.28)
                dx, dy = math.cos(a) * 18, math.sin(a) * 18
                d.path("M%s,%s q%s,%s %s,%s t%s,%s" % (f(x - dx), f(y - dy), f(dx * 0.5 - dy * 0.6),
                                                      f(dy * 0.5 + dx * 0.6), f(dx), f(dy), f(dx), f(dy)),
                       stroke=HILITE, sw=4, opacity=0.06)
    d.add("</g>")
    return d


def cloud(scale, col):
    d = Doc(400, 300, 0, 0, scale)
    rnd = random.Random(3 if col == "red" else 5)
    # backdrop: close in value to the window colour, so the play area leads
    base = shade(WINDOW_RED, 0.045) if col == "red" else "#3A7D5D"
    dark = shade(base, -0.06)
    puffs = []
    for i in range(9):
        a = 2 * math.pi * i / 9 + rnd.uniform(-0.2, 0.2)
        puffs.append((math.cos(a) * 105 * rnd.uniform(0.8, 1.05), math.sin(a) * 70 * rnd.uniform(0.8, 1.05),
                      rnd.uniform(48, 66)))
    puffs.append((0, 0, 90))
    for x, y, r in puffs:                 # shadow layer
        d.circle(x + 8, y + 10, r, fill=dark)
    for x, y, r in puffs:
        d.circle(x, y, r, fill=base)
    for x, y, r in puffs:                 # lit tops of the puffs
        d.circle(x - r * 0.25, y - r * 0.3, r * 0.55, fill=shade(base, 0.04), opacity=0.6)
    return d


def bg_monster(scale, kind):
    """Seen from above, facing left: they are turned to their heading."""
    d = Doc(400, 300, 0, 0, scale)
    body = "#8E0714"
    light = "#A8131F"
    eye = "#FFD54A"
    if kind == 1:
        # a ray with wide wings
        wing = [(-110, 0), (-60, -40), (10, -120), (50, -110), (40, -40), (120, -10), (150, 0),
                (120, 10), (40, 40), (50, 110), (10, 120), (-60, 40)]
        d.path(smooth_closed(wing, 0.8), fill=body)
        d.path(smooth_closed([(x * 0.6 - 20, y * 0.45) for x, y in wing], 0.8), fill=light)
        d.path("M120,0 Q170,-6 190,10", stroke=body, sw=6)
        for y in (-14, 14):
            d.circle(-88, y, 7, fill=eye)
            d.circle(-90, y, 3, fill=OUTLINE)
    elif kind == 2:
        # a big-headed tadpole fish
        pts = [(-120, 0), (-100, -50), (-40, -70), (20, -50), (80, -20), (160, -8), (190, -30), (175, 0),
               (190, 30), (160, 8), (80, 20), (20, 50), (-40, 70), (-100, 50)]
        d.path(smooth_closed(pts, 0.9), fill=body)
        d.path(smooth_closed(blob_points(-40, 0, 60, 42, n=14)), fill=light)
        for y in (-32, 32):
            d.circle(-78, y, 10, fill=eye)
            d.circle(-81, y, 4.5, fill=OUTLINE)
        for y in (-58, 58):
            d.path(smooth_closed([(-20, y * 0.9), (20, y * 1.5), (40, y * 1.4), (30, y * 0.8)], 0.8), fill=body)
    else:
        # a round bug trailing tentacles
        for k in range(5):
            y = (k - 2) * 26
            d.path("M40,%s C90,%s 120,%s 170,%s" % (f(y * 0.6), f(y * 0.8 - 20), f(y * 1.2 + 20), f(y * 1.4)),
                   stroke=body, sw=14 - abs(k - 2) * 2)
        d.path(smooth_closed(blob_points(-10, 0, 80, 70, n=16, wobble=[(6, 0.04)])), fill=body)
        d.path(smooth_closed(blob_points(-20, 0, 50, 42, n=12)), fill=light)
        for x, y, r in ((-70, -22, 8), (-76, 0, 6), (-70, 22, 8)):
            d.circle(x, y, r, fill=eye)
            d.circle(x - 2, y, r * 0.45, fill=OUTLINE)
    return d


def ground_tile(scale, idx):
    col, kind = GROUNDS[idx - 1]
    d = Doc(150, 150, 0, 0, scale)
    rnd = random.Random(100 + idx)
    s = 75
    d.path("M-75,-75 H75 V75 H-75 Z", fill=col)
    # a soft bevel so the grid stays readable: light top-left, dark bottom-right
    d.path("M-75,-75 H75 L69,-69 H-69 V69 L-75,75 Z", fill=HILITE, opacity=0.22)
    d.path("M75,75 H-75 L-69,69 H69 V-69 L75,-75 Z", fill=OUTLINE, opacity=0.16)
    dark = shade(col, -0.12)
    light = shade(col, 0.1)
    if kind == "pebbles":
        for _ in range(7):
            x, y = rnd.uniform(-55, 55), rnd.uniform(-55, 55)
            r = rnd.uniform(4, 9)
            d.ellipse(x, y + 1.5, r, r * 0.7, fill=dark)
            d.ellipse(x, y, r, r * 0.7, fill=light)
    elif kind == "tufts":
        for _ in range(6):
            x, y = rnd.uniform(-52, 52), rnd.uniform(-50, 55)
            d.path("M%s,%s l-5,-12 l5,6 l3,-14 l3,14 l5,-8 l-3,14 Z" % (f(x - 3), f(y)), fill=dark)
    elif kind == "slabs":
        d.path("M-69,0 H69 M0,-69 V0 M-30,0 V69 M35,0 V69", stroke=dark, sw=4)
        d.path("M-69,3 H69 M3,-69 V0 M-27,3 V69 M38,3 V69", stroke=light, sw=2, opacity=0.7)
    elif kind == "cobbles":
        for gy in range(3):
            for gx in range(3):
                x = -46 + gx * 46 + (gy % 2) * 10 - 5
                y = -46 + gy * 46
                pts = blob_points(x, y, 19, 17, n=10, wobble=[(3, 0.08)], phase=rnd.uniform(0, 6))
                d.path(smooth_closed(pts), fill=light, stroke=dark, sw=3)
    elif kind == "pores":
        for _ in range(9):
            x, y = rnd.uniform(-55, 55), rnd.uniform(-55, 55)
            r = rnd.uniform(3, 8)
            d.circle(x, y, r, fill=dark)
            d.circle(x - r * 0.3, y - r * 0.3, r * 0.4, fill=shade(col, -0.2))
    elif kind == "cracks":
        for _ in range(2):
            x, y = rnd.uniform(-40, 40), rnd.uniform(-40, 40)
            pts = [(x, y)]
            for _ in range(3):
                x += rnd.uniform(-22, 22)
                y += rnd.uniform(8, 22)
                pts.append((max(-60, min(60, x)), max(-60, min(60, y))))
            d.path("M" + " L".join("%s,%s" % (f(a), f(b)) for a, b in pts), stroke=dark, sw=3)
    elif kind == "moss":
        for _ in range(5):
            x, y = rnd.uniform(-48, 48), rnd.uniform(-48, 48)
            d.path(smooth_closed(blob_points(x, y, rnd.uniform(10, 18), rnd.uniform(8, 13), n=10,
                                             wobble=[(4, 0.15)])), fill=light)
    elif kind == "checker":
        for gy in range(2):
            for gx in range(2):
                if (gx + gy) % 2:
                    d.path("M%s,%s h69 v69 h-69 Z" % (f(-69 + gx * 69), f(-69 + gy * 69)), fill=dark, opacity=0.5)
    elif kind == "roots":
        for _ in range(2):
            y = rnd.uniform(-40, 40)
            d.path("M-69,%s C-20,%s 20,%s 69,%s" % (f(y), f(y + rnd.uniform(-30, 30)), f(y + rnd.uniform(-30, 30)),
                                                    f(y + rnd.uniform(-10, 10))), stroke=dark, sw=5)
    _ = s
    return d


def images(scale):
    out = []
    for g, col in enumerate(PLAY_COLOURS, 1):
        out.append(Image("bg_color_%02d" % g, colour_square(scale, col), trim=False))
    out.append(Image("bg_pattern_01", pattern(scale)))
    out.append(Image("cloud_red", cloud(scale, "red")))
    out.append(Image("cloud_green", cloud(scale, "green")))
    for k in (1, 2, 3):
        out.append(Image("bgmonster_%d" % k, bg_monster(scale, k)))
    for c in range(1, 10):
        out.append(Image("Details/bg_tiles_%02d" % c, ground_tile(scale, c), trim=False))
    return out
