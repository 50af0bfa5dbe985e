"""The software mouse pointer: its hot spot is the image's top-left corner."""
from lib.svgkit import GLUB, OUTLINE, Doc, Image, poly

TIP = (5, 5)   # the arrow's tip, as close to (0, 0) as its outline allows


def images(scale):
    w, h = 80, 96
    d = Doc(w, h, w / 2.0, h / 2.0, 1.0)
    x, y = TIP
    pts = [(x, y), (x, y + 66), (x + 17, y + 52), (x + 29, y + 78), (x + 42, y + 72), (x + 30, y + 47),
           (x + 52, y + 46)]
    d.path(poly([(px + 3, py + 4) for px, py in pts]), fill=OUTLINE, opacity=0.35, stroke=OUTLINE, sw=6)
    d.path(poly(pts), fill=d.linear([(0, "#FFFFFF"), (1, "#E8F6FF")]), stroke=OUTLINE, sw=6)
    inner = [(x + 8, y + 18), (x + 8, y + 46), (x + 18, y + 38), (x + 30, y + 38)]
    d.path(poly(inner), fill=GLUB, opacity=0.9)
    return [Image("mouse_pointer", d, trim=False)]
