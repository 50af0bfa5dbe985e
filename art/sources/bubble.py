"""The tutorial's speech bubble in nine pieces plus its tail.

The game stretches the centre to the text and the edges with it, and uses one image for
both the top and the bottom edge (and one for left and right), so the pieces are flat
colour with no outline: only the corners are shaped. Sizes follow the layout: centre
958 x 186, edges 48 thick, corners 48 x 48, the tail centred 52 below the centre."""
from lib.svgkit import Doc, Image, f

EDGE = 48
KINDS = {"bubble": "#4B2C83", "action": "#167F86"}   # white text sits on both


def centre(scale, col):
    d = Doc(958, 186, 0, 0, scale)
    d.path("M-479,-93 H479 V93 H-479 Z", fill=col)
    return d


def strip(scale, col, w, h):
    d = Doc(w, h, 0, 0, scale)
    d.path("M%s,%s H%s V%s H%s Z" % (f(-w / 2), f(-h / 2), f(w / 2), f(h / 2), f(-w / 2)), fill=col)
    return d


def corner(scale, col, sx, sy):
    """Quarter disc whose centre is the inner corner (towards the bubble's middle)."""
    d = Doc(EDGE, EDGE, 0, 0, scale)
    h = EDGE / 2.0
    cx, cy = -sx * h, -sy * h            # inner corner
    ox, oy = cx + sx * EDGE, cy + sy * EDGE
    d.path("M%s,%s L%s,%s A%s,%s 0 0 %d %s,%s Z" % (
        f(cx), f(cy), f(ox), f(cy), f(EDGE), f(EDGE), 1 if sx * sy > 0 else 0, f(cx), f(oy)), fill=col)
    return d


def tail(scale, col):
    # centred 52 below the centre's edge: its top hides under the bottom edge strip
    d = Doc(90, 90, 0, 0, scale)
    d.path("M-34,-40 H34 C18,-16 6,10 -4,40 C-8,12 -20,-14 -34,-40 Z", fill=col)
    return d


def images(scale):
    out = []
    for kind, col in KINDS.items():
        p = "tut_%s_" % kind
        out.append(Image(p + "centre", centre(scale, col), trim=False))
        out.append(Image(p + "top-bottom", strip(scale, col, 958, EDGE), trim=False))
        out.append(Image(p + "left-right", strip(scale, col, EDGE, 186), trim=False))
        for name, sx, sy in (("top_left", -1, -1), ("top_right", 1, -1), ("bottom_left", -1, 1),
                             ("bottom_right", 1, 1)):
            out.append(Image(p + name, corner(scale, col, sx, sy), trim=False))
    out.append(Image("tut_tail", tail(scale, KINDS["bubble"])))
    return out
