"""Drawings of the images the skeletons name (art/spine/regions.json gives each one's size
and what it shows). Each function draws into a document of exactly that size, centred on
its pivot; regions.py calls it by image name. Images a skeleton stretches are kept soft
and simple, so scaling does not show."""
import math

from lib.svgkit import (GLUB, GOLD, HILITE, OUTLINE, PILL_PINK, TENTACLE, WINDOW_RED, blob_points, f, poly,
                        rounded_rect, shade, smooth_closed, smooth_open, star_points)
from sources import uikit

DRAW = {}
UNTRIMMED = set()     # images that must keep their full canvas (stretched edge to edge)


def drawing(name, trim=True):
    def reg(fn):
        DRAW[name] = fn
        if not trim:
            UNTRIMMED.add(name)
        return fn
    return reg


# --- title screen -----------------------------------------------------------------------
@drawing("home_glow")
def home_glow(d, w, h):
    g = d.radial([(0, "#FFE9A0", 0.9), (0.35, "#FFC24A", 0.45), (0.7, "#FF8A3D", 0.12), (1, "#FF8A3D", 0.0)],
                 fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.5)
    d.ellipse(0, 0, w / 2, h / 2, fill=g)


@drawing("home_hill")
def home_hill(d, w, h):
    hw, hh = w / 2.0, h / 2.0
    col = "#3F8A5E"
    top = [(-hw, hh), (-hw, hh * 0.2), (-hw * 0.6, -hh * 0.55), (-hw * 0.1, -hh * 0.85), (hw * 0.4, -hh * 0.7),
           (hw * 0.8, -hh * 0.2), (hw, hh * 0.25), (hw, hh)]
    body = smooth_open(top[1:-1], 0.9)
    path = "M%s,%s L%s,%s %s L%s,%s Z" % (f(-hw), f(hh), f(-hw), f(hh * 0.2), body[body.index("C"):], f(hw), f(hh))
    d.path(path, fill=d.linear([(0, shade(col, 0.08)), (1, shade(col, -0.1))]), stroke=shade(col, -0.2), sw=6)
    # a lit grassy rim along the crest
    crest = [(x, y + 8) for x, y in top[1:-1]]
    d.path(smooth_open(crest, 0.9), stroke=shade(col, 0.16), sw=10, opacity=0.8)
    for k, (x, y) in enumerate([(-hw * 0.55, -hh * 0.35), (-hw * 0.05, -hh * 0.62), (hw * 0.45, -hh * 0.45),
                                (hw * 0.1, -hh * 0.1), (-hw * 0.35, 0)]):
        d.ellipse(x, y + 30, 12 + 4 * (k % 2), 7, fill=shade(col, -0.12))
        d.ellipse(x - 2, y + 28, 9 + 3 * (k % 2), 5, fill=shade(col, 0.1))
    for x in (-hw * 0.75, -hw * 0.3, hw * 0.2, hw * 0.62):
        y = -hh * 0.5 + abs(x) / hw * hh * 0.3
        d.path("M%s,%s l-6,-16 l6,7 l4,-18 l4,18 l6,-9 l-4,18 Z" % (f(x - 4), f(y + 14)), fill=shade(col, 0.18))


@drawing("home_reed")
def home_reed(d, w, h):
    base = h / 2.0 - 4
    stem = "M0,%s C-6,%s 6,%s 0,%s" % (f(base), f(base - h * 0.3), f(-h * 0.1), f(-h * 0.3))
    d.path(stem, stroke=OUTLINE, sw=14)
    d.path(stem, stroke="#5F8F3A", sw=7)
    for sx, y0, y1 in ((-1, base - 10, -h * 0.05), (1, base - 20, h * 0.05)):
        leaf = "M0,%s Q%s,%s %s,%s Q%s,%s 0,%s Z" % (f(y0), f(sx * w * 0.55), f((y0 + y1) / 2), f(sx * w * 0.4),
                                                     f(y1), f(sx * w * 0.2), f((y0 + y1) / 2), f(y0 - 30))
        d.path(leaf, fill=d.lit("#6FA448"), stroke=OUTLINE, sw=4)
    d.path(rounded_rect(-13, -h / 2 + 6, 26, h * 0.28, 13), fill=d.lit("#8A4B2A"), stroke=OUTLINE, sw=5)
    d.line(0, -h / 2 + 6, 0, -h / 2 - 2 + 6, stroke=OUTLINE, sw=4)
    d.highlight(-5, -h / 2 + 30, 3, 14, rot=0, opacity=0.4)


@drawing("home_crown")
def home_crown(d, w, h):
    hw, hh = w / 2.0 - 12, h / 2.0 - 14
    pts = [(-hw, hh * 0.7), (-hw, -hh * 0.35), (-hw * 0.5, hh * 0.05), (0, -hh * 0.85), (hw * 0.5, hh * 0.05),
           (hw, -hh * 0.35), (hw, hh * 0.7)]
    d.path(poly([(x + 4, y + 6) for x, y in pts]), fill=OUTLINE, opacity=0.3, stroke=OUTLINE, sw=8)
    d.path(poly(pts), fill=d.lit(GOLD), stroke=OUTLINE, sw=8)
    d.path(rounded_rect(-hw, hh * 0.35, 2 * hw, hh * 0.5, 10), fill=d.lit(shade(GOLD, -0.05)), stroke=OUTLINE, sw=7)
    for x, col in ((-hw * 0.55, PILL_PINK), (0, GLUB), (hw * 0.55, PILL_PINK)):
        d.circle(x, hh * 0.6, 12, fill=d.lit(col), stroke=OUTLINE, sw=4)
    for x, y in ((-hw, -hh * 0.35), (0, -hh * 0.85), (hw, -hh * 0.35)):
        d.circle(x, y, 11, fill=d.lit(HILITE), stroke=OUTLINE, sw=4)
    d.highlight(-hw * 0.45, -hh * 0.05, 16, 6, rot=-30, opacity=0.6)


def plate(d, w, h, face, rim, r=None):
    """A button plate: outline, darker rim, face, gloss."""
    r = min(w, h) / 2 - 8 if r is None else r
    d.path(rounded_rect(-w / 2 + 10, -h / 2 + 14, w - 16, h - 20, r), fill=OUTLINE, opacity=0.3)
    d.path(rounded_rect(-w / 2 + 6, -h / 2 + 6, w - 16, h - 20, r), fill=rim, stroke=OUTLINE, sw=7)
    inset = 14
    d.path(rounded_rect(-w / 2 + 6 + inset, -h / 2 + 6 + inset - 4, w - 16 - 2 * inset, h - 20 - 2 * inset,
                        max(r - inset, 6)), fill=face)
    d.path(rounded_rect(-w / 2 + 6 + inset + 10, -h / 2 + 6 + inset, w - 16 - 2 * inset - 20, (h - 20) * 0.2,
                        (h - 20) * 0.1), fill=HILITE, opacity=0.3)


@drawing("home_playButton")
def home_play_button(d, w, h):
    plate(d, w, h, uikit.UI_BLUE, d.lit("#1F7FAE"))


# --- loading curtain ------------------------------------------------------------------------
@drawing("curtain_half", trim=False)
def curtain_half(d, w, h):
    """The left half of the curtain (mirrored for the right): cloth to every edge, so two
    halves meeting in the middle leave no gap; the slime hem is painted on its right edge."""
    hw, hh = w / 2.0, h / 2.0
    cloth = "#4A1C6B"
    d.path("M%s,%s H%s V%s H%s Z" % (f(-hw), f(-hh), f(hw), f(hh), f(-hw)), fill=cloth)
    folds = 6
    for i in range(folds):
        x0 = -hw + i * w / folds
        g = d.linear([(0, shade(cloth, -0.06)), (0.45, shade(cloth, 0.07)), (1, shade(cloth, -0.06))], x2=1, y2=0)
        d.path("M%s,%s H%s V%s H%s Z" % (f(x0), f(-hh), f(x0 + w / folds), f(hh), f(x0)), fill=g)
    # soft shade at the top, like the cloth hangs from a rail
    d.path("M%s,%s H%s V%s H%s Z" % (f(-hw), f(-hh), f(hw), f(-hh + 30), f(-hw)),
           fill=d.linear([(0, OUTLINE, 0.5), (1, OUTLINE, 0.0)]))
    # hem: a thin glossy slime edge down the right side with a few drips (the skeleton
    # stretches this image about 6.6 times, so everything here stays narrow)
    slime = PILL_PINK
    band = 5.0
    drips = {2: 14, 5: 9, 7: 17, 10: 11, 13: 15}     # sixteenths of the height: depth in px
    pts = [(hw, -hh)]
    n = 64
    for i in range(n + 1):
        u = i * 16.0 / n
        dep = sum(v * math.exp(-((u - c) / 0.45) ** 2) for c, v in drips.items())
        pts.append((hw - band - dep, -hh + i * h / n))
    pts.append((hw, hh))
    d.path(smooth_closed(pts, 0.6), fill=d.linear([(0, shade(slime, -0.12)), (1, shade(slime, 0.1))], x2=1, y2=0))
    d.path(smooth_open(pts[1:-1], 0.6), stroke=shade(slime, -0.3), sw=1.2)
    for i, dep in drips.items():
        d.ellipse(hw - band - dep * 0.55, -hh + i * h / 16.0 - 2, 1.0, 2.4, fill=HILITE, opacity=0.6)
    d.path("M%s,%s V%s" % (f(hw - 1.5), f(-hh), f(hh)), stroke=HILITE, sw=1, opacity=0.4)


@drawing("loader_losenge")
def loader_losenge(d, w, h):
    hw, hh = w / 2.0 - 10, h / 2.0 - 12
    pts = [(-hw + 30, -hh), (hw, -hh), (hw - 30, hh), (-hw, hh)]
    rounded = []
    for i in range(4):
        x, y = pts[i]
        for j in (-1, 1):
            px, py = pts[(i + j) % 4]
            ln = math.hypot(px - x, py - y)
            rounded.append((x + (px - x) / ln * 36, y + (py - y) / ln * 36))
    d.path(smooth_closed([(x + 5, y + 9) for x, y in rounded], 0.5), fill=OUTLINE, opacity=0.35)
    d.path(smooth_closed(rounded, 0.5), fill=d.lit(uikit.UI_DEEP, 0.8), stroke=OUTLINE, sw=8)
    inner = [(x * 0.9, y * 0.82) for x, y in rounded]
    d.path(smooth_closed(inner, 0.5), fill="none", stroke=GLUB, sw=5, opacity=0.6)
    d.highlight(-hw * 0.4, -hh * 0.62, hw * 0.3, 7, rot=-3, opacity=0.25)


# --- menus and panels ------------------------------------------------------------------------
def board(d, w, h, face, rim, r=None, sw=8):
    """A panel: outline, lighter rim, face, a glossy band at the top."""
    r = min(w, h) * 0.16 if r is None else r
    m = sw / 2 + 2
    d.path(rounded_rect(-w / 2 + m + 4, -h / 2 + m + 8, w - 2 * m - 4, h - 2 * m - 8, r), fill=OUTLINE, opacity=0.3)
    d.path(rounded_rect(-w / 2 + m, -h / 2 + m, w - 2 * m - 4, h - 2 * m - 8, r), fill=rim, stroke=OUTLINE, sw=sw)
    inset = min(w, h) * 0.05 + 4
    d.path(rounded_rect(-w / 2 + m + inset, -h / 2 + m + inset, w - 2 * m - 4 - 2 * inset, h - 2 * m - 8 - 2 * inset,
                        max(r - inset, 6)), fill=face)
    bh = min(h * 0.08, 28)
    d.path(rounded_rect(-w / 2 + m + inset + r * 0.4, -h / 2 + m + inset + 6, w - 2 * m - 4 - 2 * inset - r * 0.8,
                        bh, bh / 2), fill=HILITE, opacity=0.14)


@drawing("settings_panel")
def settings_panel(d, w, h):
    board(d, w, h, d.lit("#4B2C83", 0.5), d.lit("#7A56B8", 0.5), r=40)


@drawing("iconLanguage")
def icon_language(d, w, h):
    r = min(w, h) / 2 - 8
    uikit.round_badge(d, r, "#2E9BE6")
    g = r * 0.62
    d.circle(0, 0, g, fill=d.lit("#7FE3DA"), stroke=OUTLINE, sw=4)
    d.ellipse(0, 0, g * 0.45, g, fill="none", stroke=OUTLINE, sw=3)
    d.path("M%s,0 H%s M%s,%s H%s M%s,%s H%s" % (f(-g), f(g), f(-g * 0.85), f(-g * 0.5), f(g * 0.85), f(-g * 0.85),
                                               f(g * 0.5), f(g * 0.85)), stroke=OUTLINE, sw=3)
    d.path(smooth_closed(blob_points(-g * 0.3, -g * 0.2, g * 0.28, g * 0.22, n=8, wobble=[(3, 0.2)])), fill="#5BD35B",
           opacity=0.8)


@drawing("targets_card")
def targets_card(d, w, h):
    board(d, w, h, d.lit("#4B2C83", 0.4), d.lit("#6B45A8", 0.4), r=min(46, h * 0.3))
    # a darker ribbon along the top edge, kept short on a low card
    rw, rh = min(w * 0.62, 560), min(62, h * 0.2)
    y = -h / 2 + min(18, h * 0.06)
    pts = [(-rw / 2 - 40, y + rh / 2), (-rw / 2, y), (rw / 2, y), (rw / 2 + 40, y + rh / 2), (rw / 2, y + rh),
           (-rw / 2, y + rh)]
    d.path(poly(pts), fill=d.lit("#D9334A"), stroke=OUTLINE, sw=6)
    d.path("M%s,%s H%s" % (f(-rw / 2 + 10), f(y + 12), f(rw / 2 - 10)), stroke=HILITE, sw=5, opacity=0.3)
    for sx in (-1, 1):
        uikit.star_shape(d, sx * (rw / 2 - 10), y + rh / 2, min(22, rh * 0.65), d.lit(uikit.STAR), sw=4, hilite=False)


_ = (TENTACLE, WINDOW_RED, star_points)


@drawing("gameui_panel")
def gameui_panel(d, w, h):
    # stretched about three times: keep the rim thin and the corners generous
    board(d, w, h, d.radial([(0, "#55319A"), (0.7, "#44267D"), (1, "#341C63")], fx=0.45, fy=0.35, cx=0.5, cy=0.45,
                            r=0.75), d.lit("#8A66C8", 0.5), r=60, sw=5)


def label_plate(d, w, h):
    """A button under a label box: the face is flat label blue for the whole box (the box is
    filled with that colour) and runs 25 units past it on the sides, 22 above and below."""
    hw, hh = w / 2.0, h / 2.0
    r = min(hh - 4, 34)
    d.path(rounded_rect(-hw + 6, -hh + 10, w - 8, h - 10, r), fill=OUTLINE, opacity=0.3)
    d.path(rounded_rect(-hw + 3, -hh + 3, w - 9, h - 9, r), fill=d.lit("#1F7FAE"), stroke=OUTLINE, sw=6)
    d.path(rounded_rect(-hw + 13, -hh + 12, w - 29, h - 28, max(r - 10, 6)), fill=uikit.UI_BLUE)


for _plate in ("gameui_plateSmall", "gameui_plateMiddle", "gameui_plateMenu", "gameui_plateLong", "gameui_plateNext"):
    drawing(_plate)(label_plate)


def focus_ring(d, w, h):
    """The highlight of the panel button with the focus: a bright gold band that shows round
    the plate laid over it (the plate is this size less the band on every side)."""
    hw, hh = w / 2.0, h / 2.0
    r = min(hh - 4, 50)
    d.path(rounded_rect(-hw + 3, -hh + 3, w - 6, h - 6, r), fill=d.lit("#FFD84A"), stroke=OUTLINE, sw=6)
    d.path(rounded_rect(-hw + 9, -hh + 8, w - 18, h * 0.3, min(r, h * 0.15)), fill=HILITE, opacity=0.45)


for _focus in ("gameui_focusSmall", "gameui_focusMiddle", "gameui_focusMenu", "gameui_focusLong", "gameui_focusNext"):
    drawing(_focus)(focus_ring)


@drawing("gameui_ribbon")
def gameui_ribbon(d, w, h):
    hw, hh = w / 2.0 - 6, h / 2.0 - 10
    tail = hw * 0.16
    back = shade("#F3D9A4", -0.2)
    for sx in (-1, 1):   # folded-back ends
        pts = [(sx * (hw - tail - 6), -hh + 14), (sx * hw, -hh + 14), (sx * (hw - tail * 0.45), hh * 0.3 + 10),
               (sx * hw, hh + 6), (sx * (hw - tail - 6), hh + 6)]
        d.path(poly(pts), fill=back, stroke=OUTLINE, sw=5)
    body = rounded_rect(-hw + tail, -hh, 2 * (hw - tail), 2 * hh - 8, 12)
    d.path(body, fill=d.linear([(0, "#FFF1D0"), (1, "#F3D9A4")]), stroke=OUTLINE, sw=6)
    d.path("M%s,%s H%s" % (f(-hw + tail + 14), f(-hh + 12), f(hw - tail - 14)), stroke=HILITE, sw=5, opacity=0.6)


@drawing("ls_card")
def ls_card(d, w, h):
    board(d, w, h, d.linear([(0, "#FFF6E6"), (1, "#F1DEC2")]), d.lit("#B58FD6", 0.5), r=44, sw=6)
    # the light strip along the top, for the level name
    d.path(rounded_rect(-w * 0.4, -h / 2 + 26, w * 0.8, 60, 30), fill=HILITE, opacity=0.75)


@drawing("ls_buttonBack")
def ls_button_back(d, w, h):
    plate(d, w, h, uikit.UI_BLUE, d.lit("#1F7FAE"))


@drawing("ls_buttonQuit")
def ls_button_quit(d, w, h):
    # the second button of the level select: the pips' purple, so its white label reads clearly
    plate(d, w, h, d.lit("#6A43B3"), d.lit("#4A2C86"))


@drawing("ls_arrow")
def ls_arrow(d, w, h):
    s = min(w, h) / 100.0
    pts = [(-38, -16), (2, -16), (2, -38), (42, 0), (2, 38), (2, 16), (-38, 16)]
    pts = [(x * s, y * s) for x, y in pts]
    rounded = []
    for i in range(len(pts)):
        x, y = pts[i]
        for j in (-1, 1):
            px, py = pts[(i + j) % len(pts)]
            ln = math.hypot(px - x, py - y)
            rounded.append((x + (px - x) / ln * 6 * s, y + (py - y) / ln * 6 * s))
    d.path(smooth_closed([(x + 3, y + 6) for x, y in rounded], 0.4), fill=OUTLINE, opacity=0.3)
    d.path(smooth_closed(rounded, 0.4), fill=d.linear([(0, HILITE), (1, "#E4DDF0")]), stroke=OUTLINE, sw=7 * s)


@drawing("ls_pip")
def ls_pip(d, w, h):
    r = min(w, h) / 2 - 8
    d.circle(3, 6, r, fill=OUTLINE, opacity=0.3)
    d.circle(0, 0, r, fill=d.lit("#5B35A0"), stroke=OUTLINE, sw=6)
    d.circle(0, 0, r - 11, fill=d.lit("#7A52C4"))
    d.highlight(-r * 0.35, -r * 0.45, r * 0.3, r * 0.12, rot=-25, opacity=0.4)


@drawing("ls_pipSelected")
def ls_pip_selected(d, w, h):
    r = min(w, h) / 2 - 12
    glow = d.radial([(0, GOLD, 0.0), (0.72, GOLD, 0.0), (0.82, "#FFE27A", 0.85), (0.9, GOLD, 0.5), (1, GOLD, 0.0)],
                    fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.5)
    d.circle(0, 0, r + 10, fill=glow)
    d.circle(0, 0, r * 0.86, fill="none", stroke=OUTLINE, sw=12)
    d.circle(0, 0, r * 0.86, fill="none", stroke=GOLD, sw=6)


# --- cut scenes -------------------------------------------------------------------------------
@drawing("cs_backdrop", trim=False)
def cs_backdrop(d, w, h):
    g = d.radial([(0, "#1A0626", 0.0), (0.45, "#1A0626", 0.0), (0.8, "#1A0626", 0.6), (1, "#12031C", 0.92)],
                 fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.72)
    d.path("M%s,%s H%s V%s H%s Z" % (f(-w / 2), f(-h / 2), f(w / 2), f(h / 2), f(-w / 2)), fill=g)


def cs_glub(d, w, h, mood, facing=0, col=GLUB, bow=False):
    """Glub at cut-scene size: little nub arms, big face. facing -1 left, 0 front, 1 right."""
    from sources.common import glub_body
    from lib.svgkit import BLUSH, DETAIL_W
    s = min(w, h) / 300.0
    d.add('<g transform="scale(%s)">' % f(s))
    arm_up = mood == "scared"
    for sx in (-1, 1):
        ang = sx * (150 if arm_up else 115)
        def arm(sx=sx):
            d.ellipse(0, -26, 16, 32, fill=d.lit(col), stroke=OUTLINE, sw=6)
        d.group("translate(%s %s) rotate(%s)" % (f(sx * 82), f(20), f(ang)), arm)
    d.ground_shadow(0, 128, 100, 18)
    cx, cy = glub_body(d, 0, 126, 210, 220, color=col, phase=0.4)
    fx = cx + facing * 22
    ey = cy - 18
    for sx in (-1, 1):
        x = fx + sx * 38
        if mood == "scared":
            d.ellipse(x, ey, 26, 32, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W + 1)
            d.circle(x + facing * 6, ey + 2, 9, fill=OUTLINE)
            d.circle(x + facing * 6 - 3, ey - 2, 3, fill=HILITE)
            d.path("M%s,%s l%s,-14" % (f(x + sx * 16), f(ey - 40), f(-sx * 30)), stroke=OUTLINE, sw=6)   # worried brows: inner ends up
        else:
            d.ellipse(x, ey, 20, 25, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W + 1)
            d.ellipse(x + 4 + facing * 6, ey + 3, 12, 16, fill=OUTLINE)
            d.circle(x + facing * 6, ey - 4, 5, fill=HILITE)
            d.circle(x + 8 + facing * 6, ey + 9, 2.2, fill=HILITE)
        d.ellipse(fx + sx * 70, ey + 34, 16, 10, fill=BLUSH, opacity=0.85)
    my = ey + 48
    if mood == "scared":
        d.ellipse(fx, my + 8, 20, 26, fill="#7A1236", stroke=OUTLINE, sw=DETAIL_W + 1)
        d.ellipse(fx, my + 22, 11, 8, fill="#FF6F91")
        for sx in (-1, 1):   # sweat drops
            x = cx + sx * 118
            d.path("M%s,%s q-10,16 0,22 q10,-6 0,-22 Z" % (f(x), f(cy - 70)), fill="#BFF3FF", stroke=OUTLINE, sw=3)
    else:
        smile = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f(fx - 30), f(my - 6), f(fx - 10), f(my), f(fx + 10), f(my), f(fx + 30), f(my - 6),
            f(fx + 26), f(my + 30), f(fx - 26), f(my + 30), f(fx - 30), f(my - 6))
        d.path(smile, fill="#7A1236", stroke=OUTLINE, sw=DETAIL_W + 1)
        d.ellipse(fx + 2, my + 20, 13, 8, fill="#FF6F91")
    if bow:
        bx, by = cx - facing * 30, cy - 100
        for sx in (-1, 1):
            d.path("M%s,%s L%s,%s L%s,%s Z" % (f(bx), f(by), f(bx + sx * 44), f(by - 26), f(bx + sx * 44),
                                               f(by + 22)), fill=d.lit("#FF4F8F"), stroke=OUTLINE, sw=6)
        d.circle(bx, by, 14, fill="#FF4F8F", stroke=OUTLINE, sw=6)
    d.add("</g>")


@drawing("cs_glubHappy")
def cs_glub_happy(d, w, h):
    cs_glub(d, w, h, "happy", facing=1)


@drawing("cs_glubScared")
def cs_glub_scared(d, w, h):
    cs_glub(d, w, h, "scared")


@drawing("cs_sweetheart")
def cs_sweetheart(d, w, h):
    cs_glub(d, w, h, "happy", facing=-1, col="#FF9FC8", bow=True)


@drawing("cs_heart")
def cs_heart(d, w, h):
    from lib.svgkit import heart_path
    s = min(w / 2.3, h / 2.1) - 6
    d.path(heart_path(3, 6, s), fill=OUTLINE, opacity=0.3)
    d.path(heart_path(0, 0, s), fill=d.lit("#FF3D6E"), stroke=OUTLINE, sw=8)
    d.highlight(-s * 0.55, -s * 0.45, s * 0.26, s * 0.12, rot=-40, opacity=0.6)
    d.circle(-s * 0.25, -s * 0.62, s * 0.05, fill=HILITE, opacity=0.7)


@drawing("cs_jaw")
def cs_jaw(d, w, h):
    """A lower jaw, teeth up (the upper jaw is this turned round): purple-pink lip like the
    hole mouths, a dark red gum, a row of pointed teeth."""
    hw, hh = w / 2.0 - 10, h / 2.0 - 10
    lip = "#B2327E"
    gum_y = -hh * 0.15
    body = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(-hw), f(gum_y - 20), f(-hw), f(hh * 0.9), f(-hw * 0.4), f(hh), f(0), f(hh),
        f(hw * 0.4), f(hh), f(hw), f(hh * 0.9), f(hw), f(gum_y - 20),
        f(hw * 0.5), f(gum_y + 30), f(-hw * 0.5), f(gum_y + 30), f(-hw), f(gum_y - 20))
    d.path(body, fill=d.linear([(0, "#D1549C"), (0.5, lip), (1, "#6E1A5C")]), stroke=OUTLINE, sw=8)
    gum = "M%s,%s C%s,%s %s,%s %s,%s" % (f(-hw + 20), f(gum_y - 8), f(-hw * 0.5), f(gum_y + 44), f(hw * 0.5),
                                         f(gum_y + 44), f(hw - 20), f(gum_y - 8))
    d.path(gum, stroke="#5A0A22", sw=30)
    n = 8
    for i in range(n):
        t = (i + 0.5) / n
        x = -hw * 0.85 + 1.7 * hw * t
        base = gum_y - 8 + 52 * (1 - (2 * t - 1) ** 2) * 0.75
        tw = hw * 0.08
        tip = base - hh * (0.55 if i % 2 else 0.7)
        d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - tw), f(base), f(x - tw * 0.5), f(tip + 20), f(x),
                                                      f(tip), f(x + tw * 0.5), f(tip + 20), f(x + tw), f(base)),
               fill=d.linear([(0, "#FFFDF6"), (1, "#EADFC8")]), stroke=OUTLINE, sw=6)
    d.highlight(-hw * 0.45, hh * 0.45, hw * 0.18, hh * 0.06, rot=-5, opacity=0.3)


@drawing("cs_tentacle")
def cs_tentacle(d, w, h):
    # the level's own tentacle colour, so the cut scene matches the piece that caught the glub
    from sources.common import draw_tentacle
    from lib.svgkit import TENTACLE_BELLY
    from sources.common import tentacle_line
    base = w * 0.36
    line = tentacle_line(0, h / 2 - 12, h - 70, 0.3, 0.6, curl=1.5, n=20, lean=-0.2)
    lo = min(x for x, _ in line)
    hi = max(x for x, _ in line)
    room = w - base - 24            # the centre line's sideways travel that still fits
    k = min(1.0, room / max(hi - lo, 1))
    line = [((x - (lo + hi) / 2) * k, y) for x, y in line]
    top = min(y for _, y in line)
    if top < -h / 2 + 20:
        k = (h - 40) / (line[0][1] - top)
        line = [(x, line[0][1] + (y - line[0][1]) * k) for x, y in line]
    draw_tentacle(d, line, base, 12, TENTACLE, belly=TENTACLE_BELLY)
