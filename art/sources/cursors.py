"""Grid cursor looks for the interface sheet (design size, drawn without
smoothing, so strokes stay thick enough to survive a small window)."""
import math

from lib.svgkit import GLUB, GOLD, HILITE, OUTLINE, Doc, Image, f, frame_name, poly, rounded_rect

FRAMES = 30


def brackets(d, half, col, leg=40, sw=12):
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = sx * half, sy * half
            p = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s" % (
                f(x), f(y - sy * leg), f(x), f(y - sy * 12), f(x), f(y), f(x - sx * 12), f(y), f(x - sx * leg), f(y))
            d.path(p, stroke=OUTLINE, sw=sw + 8)
            d.path(p, stroke=col, sw=sw)
            d.path(p, stroke=HILITE, sw=3, opacity=0.5, extra='transform="translate(%s %s)"' % (f(-2), f(-2)))


def chevron(d, x, y, up, col, s=1.0):
    k = -1 if up else 1
    pts = [(x - 22 * s, y - 10 * s * k), (x, y + 10 * s * k), (x + 22 * s, y - 10 * s * k)]
    dd = "M" + " L".join("%s,%s" % (f(a), f(b)) for a, b in pts)
    d.path(dd, stroke=OUTLINE, sw=18 * s)
    d.path(dd, stroke=col, sw=10 * s)


def hand(d, x, y, press):
    """A small pointing hand, pressing down by press (0..1)."""
    y += 8 * press
    d.path(rounded_rect(x - 6, y - 34, 12, 34, 6), fill="#FFFFFF", stroke=OUTLINE, sw=5)
    d.path(rounded_rect(x - 14, y - 6, 34, 28, 10), fill="#FFFFFF", stroke=OUTLINE, sw=5)
    for k in range(2):
        d.path("M%s,%s V%s" % (f(x + 1 + k * 7), f(y - 4), f(y + 4)), stroke=OUTLINE, sw=3)
    if press > 0.5:
        for a in (-50, -90, -130):
            r = math.radians(a)
            d.line(x + math.cos(r) * 44, y - 34 + math.sin(r) * 22 + 30, x + math.cos(r) * 56,
                   y - 34 + math.sin(r) * 30 + 30, stroke="#FFFFFF", sw=5)


def look(kind, i):
    t = i / float(FRAMES)
    wave = math.sin(2 * math.pi * t)
    d = Doc(200, 200, 0, 0, 1.0)
    if kind == "Default":
        brackets(d, 68 + 3 * wave, "#FFFFFF")
    elif kind == "PickUp":
        brackets(d, 68 + 4 * wave, GOLD)
        chevron(d, 0, -86 - 6 * abs(wave), True, GOLD)
    elif kind == "Holding":
        brackets(d, 66 + 2 * wave, GLUB)
        chevron(d, 0, -84 + 6 * abs(wave), False, GLUB)
    elif kind == "Error":
        shake = 6 * math.sin(2 * math.pi * t * 3) * max(0.0, 1 - t * 2.5)
        brackets(d, 68, "#FF4A5A")
        d.circle(62 + shake, -62, 20, fill="#FF4A5A", stroke=OUTLINE, sw=6)
        d.path("M%s,-70 L%s,-54 M%s,-70 L%s,-54" % (f(54 + shake), f(70 + shake), f(70 + shake), f(54 + shake)),
               stroke="#FFFFFF", sw=6)
    elif kind == "Interact":
        brackets(d, 68 + 3 * wave, "#FFE04A")
        press = max(0.0, math.sin(2 * math.pi * t * 2))
        hand(d, 52, 60, press)
    return d


def images(scale):
    out = []
    for kind in ("Default", "Holding", "Error", "Interact", "PickUp"):
        for i in range(FRAMES):
            out.append(Image(frame_name("cursor_%s_" % kind, i), look(kind, i)))
    return out
