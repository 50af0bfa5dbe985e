"""Ambient particles drifting over the level: motes, bubbles, spores, sparks."""
import math

from lib.svgkit import HILITE, OUTLINE, Doc, Image, blob_points, smooth_closed
from sources.common import sparkle

COUNT = 11


def mote(d, r, col, op):
    d.circle(0, 0, r * 2.2, fill=d.radial([(0, col, op * 0.6), (1, col, 0.0)], fx=0.5, fy=0.5, cx=0.5, cy=0.5,
                                           r=0.5))
    d.circle(0, 0, r, fill=col, opacity=op)


def particle(scale, k):
    d = Doc(100, 100, 0, 0, scale)
    d.add('<g transform="scale(1.5)">')
    if k == 1:
        mote(d, 6, "#FFF2B0", 0.9)
    elif k == 2:
        mote(d, 4, "#FFFFFF", 0.85)
    elif k == 3:
        mote(d, 8, "#FFB3D1", 0.7)
    elif k == 4:
        d.circle(0, 0, 14, fill="#BFEFFF", opacity=0.18, stroke="#E9FBFF", sw=2.5)
        d.circle(-5, -5, 3.5, fill=HILITE, opacity=0.8)
    elif k == 5:
        d.circle(0, 0, 8, fill="#DFFFF9", opacity=0.15, stroke="#E9FBFF", sw=2)
        d.circle(-3, -3, 2, fill=HILITE, opacity=0.8)
    elif k == 6:
        sparkle(d, 0, 0, 14, color="#FFF6C8", opacity=0.9)
    elif k == 7:
        # a dandelion spore
        for a in range(8):
            ang = 2 * math.pi * a / 8
            d.line(0, 0, math.cos(ang) * 14, math.sin(ang) * 14, stroke="#FFFFFF", sw=1.6, opacity=0.7)
            d.circle(math.cos(ang) * 14, math.sin(ang) * 14, 2, fill="#FFFFFF", opacity=0.7)
        d.circle(0, 0, 3.5, fill="#F6E7C8")
    elif k == 8:
        mote(d, 5, "#B8FFE8", 0.8)
    elif k == 9:
        # tiny drifting leaf-shaped scrap of fluff
        d.path(smooth_closed(blob_points(0, 0, 10, 5, n=10, wobble=[(2, 0.2)])), fill="#FFD8A8", opacity=0.75,
               extra='transform="rotate(-30)"')
    elif k == 10:
        for x, y, r in ((-8, 2, 3.5), (6, -6, 2.5), (7, 8, 2)):
            d.circle(x, y, r, fill="#FFFFFF", opacity=0.8)
    else:
        sparkle(d, 0, 0, 9, color="#FFD0E6", opacity=0.9, rot=45)
    d.add("</g>")
    return d


def images(scale):
    out = [Image("particle_%02d" % k, particle(scale, k)) for k in range(1, COUNT + 1)]
    # a random draw of exactly 0 asks for number 00: show the first particle then
    out.append(Image("particle_00", particle(scale, 1)))
    return out
