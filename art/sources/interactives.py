"""Tile pieces of the interactives sheet: arrows, pills, teleport, exit,
switches, timer monster, tentacles and cages.

Drawn in cell coordinates: (0, 0) is the cell centre, a cell spans -75..75.
A piece whose sprite is placed with an offset gets that offset as its pivot.
"""
import math

from lib.svgkit import (BLUSH, DETAIL_W, GLUB, GOLD, HILITE, MONSTER_ORANGE, MONSTER_PURPLE,
                        OUTLINE, OUTLINE_W, PILL_CREAM, PILL_PINK, PORTAL, STONE, SWITCH_YELLOW,
                        TENTACLE, TENTACLE_BELLY, Doc, Image, arrow_left_points, blob_points,
                        ease_in_out, f, frame_name, heart_path, lerp, mix, poly, rotate_pts,
                        rounded_rect, shade, smooth_closed, smooth_open, star_points)
from sources.common import draw_tentacle, glub_body, sparkle, tentacle_line

# Every animation the pieces view loads, in the order of its names file.
ANIMATION_NAMES = [
    "Arrow_U_0", "Arrow_D_0", "Arrow_L_0", "PowerPill 2", "Arrow_SU", "Arrow_SD", "Arrow_SL",
    "Arrow_SR", "PowerPill Locked_", "Teleport 2", "GlubBabe Final_", "Switch_", "Switch wait",
    "Switch Pressed", "Switch Monster_", "Switch Monster head", "Switch Monster Pressed",
    "Timer Monster_", "Timer Monster Bubble", "Tentacle Out", "Tentacle In", "Tentacle Extend",
    "Sticky Tentacles Up 2", "Sticky Tentacles Down 2", "Sticky Tentacles Up_",
    "Sticky Tentacles Down_", "Sticky Tentacles Transition 2", "Sticky Tentacles Transition_",
]

TIMER_BUBBLE_FRAMES = 75   # one loop = 2.5 s at 30 fps = one timer period at speed 1
CAGE_GREEN = "#8FD13F"
CHAIN = "#A7A9BE"


def doc(scale, w=200, h=200, px=0.0, py=0.0):
    return Doc(w, h, px, py, scale)


def tri(t):
    return math.sin(2 * math.pi * t)


# --- movable arrows: floating gold tokens ------------------------------------
def arrow_token(scale, rot, t):
    d = doc(scale)
    bob = -8 + 5 * tri(t)
    sh = 1.0 - 0.08 * (bob + 8) / 5.0
    d.ground_shadow(0, 50, 44 * sh, 12 * sh, opacity=0.3)
    cy = bob
    r = 54
    # rim (the coin's edge, seen slightly from above)
    d.ellipse(0, cy + 6, r, r, fill=shade(GOLD, -0.2), stroke=OUTLINE, sw=OUTLINE_W)
    d.ellipse(0, cy, r, r, fill=d.radial([(0, shade(GOLD, 0.22)), (0.6, GOLD), (1, shade(GOLD, -0.1))],
                                         fx=0.5, fy=0.2, cx=0.5, cy=0.35, r=0.8),
              stroke=OUTLINE, sw=OUTLINE_W)
    d.ellipse(0, cy, r - 10, r - 10, fill="none", stroke=shade(GOLD, -0.15), sw=3)
    d.ellipse(0, cy - 2, r - 12, r - 13, fill="none", stroke=shade(GOLD, 0.25), sw=2, opacity=0.8)
    # the arrow
    pts = arrow_left_points(70, 24, 54, 32)
    pts = rotate_pts(pts, rot)
    pts = [(x, y + cy) for x, y in pts]
    d.path(poly([(x, y + 4) for x, y in pts]), fill=shade(GOLD, -0.32), stroke=shade(GOLD, -0.32),
           sw=OUTLINE_W)
    d.path(poly(pts), fill=d.linear([(0, "#FFFFFF"), (1, "#F1E6FF")]), stroke=OUTLINE, sw=5)
    # highlight, symmetric so the mirrored right arrow is lit the same way
    d.ellipse(0, cy - 36, 30, 9, fill=HILITE, opacity=0.55)
    # a glint that crosses the coin once per loop
    g = (t * 1.6) % 1.6
    if g < 1.0:
        sparkle(d, lerp(-30, 34, g), cy - 34 + 18 * g, 9 * math.sin(math.pi * g), opacity=0.95)
    return d


def movable_arrows(scale):
    out = []
    n = 30
    for name, rot in (("Arrow_U_0", 90), ("Arrow_D_0", -90), ("Arrow_L_0", 0)):
        for i in range(n):
            out.append(Image(frame_name(name, i), arrow_token(scale, rot, i / float(n))))
    return out


# --- fixed arrows: slate plates set in the ground ------------------------------
def static_arrow(scale, rot):
    d = doc(scale)
    s = 64
    d.path(rounded_rect(-s, -s + 4, 2 * s, 2 * s, 20), fill=shade(STONE, -0.28), stroke=OUTLINE, sw=OUTLINE_W)
    d.path(rounded_rect(-s, -s, 2 * s, 2 * s - 4, 20), fill=d.linear([(0, shade(STONE, 0.08)),
                                                                     (1, shade(STONE, -0.12))]),
           stroke=OUTLINE, sw=OUTLINE_W)
    d.path(rounded_rect(-s + 11, -s + 10, 2 * s - 22, 2 * s - 24, 12), fill=shade(STONE, -0.2),
           stroke=shade(STONE, -0.35), sw=3)
    # rivets
    for x, y in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        cx, cy = x * (s - 6), y * (s - 7) - 2
        d.circle(cx, cy, 4.5, fill=shade(STONE, 0.2), stroke=OUTLINE, sw=2)
    # carved arrow: dark groove, then the light inlay
    pts = rotate_pts(arrow_left_points(86, 26, 64, 38), rot)
    d.path(poly([(x, y - 3) for x, y in pts]), fill=shade(STONE, -0.42), stroke=shade(STONE, -0.42), sw=6)
    d.path(poly([(x, y + 1) for x, y in pts]), fill=d.linear([(0, "#BFF6FF"), (1, "#7FD9EE")]),
           stroke=OUTLINE, sw=4)
    d.path(poly([(x * 0.7, y * 0.7 - 2) for x, y in pts]), fill="none", stroke=HILITE, sw=2, opacity=0.5)
    # chipped highlight on the plate's top edge
    d.path("M%s,%s H%s" % (f(-s + 22), f(-s + 4), f(s - 22)), stroke=HILITE, sw=3, opacity=0.4)
    return d


def static_arrows(scale):
    return [Image(frame_name(n, 0), static_arrow(scale, r)) for n, r in
            (("Arrow_SU", 90), ("Arrow_SD", -90), ("Arrow_SL", 0), ("Arrow_SR", 180))]


# --- speed-up pill ------------------------------------------------------------
def capsule(d, cx, cy, length, width, rot, hilite=True):
    r = width / 2.0
    half = length / 2.0 - r
    tr = 'transform="translate(%s %s) rotate(%s)"' % (f(cx), f(cy), f(rot))
    left = "M0,%s H%s A%s,%s 0 0 0 %s,%s H0 Z" % (f(-r), f(-half), f(r), f(r), f(-half), f(r))
    right = "M0,%s H%s A%s,%s 0 0 1 %s,%s H0 Z" % (f(-r), f(half), f(r), f(r), f(half), f(r))
    d.add('<g %s>' % tr)
    d.path(left, fill=d.linear([(0, shade(PILL_PINK, 0.15)), (1, shade(PILL_PINK, -0.12))]))
    d.path(right, fill=d.linear([(0, "#FFFFFF"), (1, shade(PILL_CREAM, -0.08))]))
    d.path("M0,%s V%s" % (f(-r), f(r)), stroke=OUTLINE, sw=DETAIL_W)
    d.path(rounded_rect(-length / 2.0, -r, length, width, r), stroke=OUTLINE, sw=OUTLINE_W)
    if hilite:
        d.path("M%s,%s H%s" % (f(-half), f(-r * 0.45), f(half * 0.7)), stroke=HILITE, sw=width * 0.18,
               opacity=0.6)
    d.add("</g>")


def power_pill(scale, t):
    d = doc(scale)
    bob = -6 + 5 * tri(t)
    d.ground_shadow(0, 46, 40, 11, opacity=0.28)
    # soft glow behind
    d.circle(0, bob, 58, fill=d.radial([(0, PILL_PINK, 0.45), (1, PILL_PINK, 0.0)], fx=0.5, fy=0.5, cx=0.5,
                                         cy=0.5, r=0.5))
    capsule(d, 0, bob, 104, 52, -30 + 4 * tri(t))
    # lightning mark on the pink half
    bolt = [(-26, -8), (-34, 6), (-27, 6), (-31, 18), (-19, 1), (-26, 1), (-21, -8)]
    bolt = rotate_pts(bolt, -30 + 4 * tri(t))
    d.path(poly([(x, y + bob) for x, y in bolt]), fill=SWITCH_YELLOW, stroke=OUTLINE, sw=2.5)
    for k, (x, y, ph) in enumerate(((-50, -42, 0.0), (46, -30, 0.33), (30, 40, 0.66))):
        a = (t + ph) % 1.0
        sparkle(d, x, y + bob, 11 * math.sin(math.pi * a), color="#FFF6B0", rot=a * 90)
    return d


def locked_pill(scale, t):
    d = doc(scale)
    d.ground_shadow(0, 44, 50, 13, opacity=0.3)
    capsule(d, 0, 4, 104, 52, -30)
    # one chain wrapped across the pill
    ang = 35
    for k in range(-5, 6):
        x, y = rotate_pts([(k * 12, 0)], ang)[0]
        y += 4
        tr = 'transform="translate(%s %s) rotate(%s)"' % (f(x), f(y), f(ang))
        if k % 2 == 0:
            d.ellipse(0, 0, 9, 6, fill="none", stroke=OUTLINE, sw=7.5, extra=tr)
            d.ellipse(0, 0, 9, 6, fill="none", stroke=CHAIN, sw=3.5, extra=tr)
        else:
            d.ellipse(0, 0, 9, 3, fill=shade(CHAIN, -0.15), stroke=OUTLINE, sw=3, extra=tr)
    # padlock, swinging a little on the crossing
    swing = 8 * tri(t)
    def lock():
        d.path("M-11,0 V-9 A11,11 0 0 1 11,-9 V0", stroke=OUTLINE, sw=9)
        d.path("M-11,0 V-9 A11,11 0 0 1 11,-9 V0", stroke=CHAIN, sw=4.5)
        d.path(rounded_rect(-18, -2, 36, 30, 7), fill=d.lit("#F2B33D"), stroke=OUTLINE, sw=4)
        d.circle(0, 9, 4, fill=OUTLINE)
        d.path("M0,10 V19", stroke=OUTLINE, sw=3)
        d.path("M-12,3 H4", stroke=HILITE, sw=3, opacity=0.5)
    d.group("translate(2 10) rotate(%s)" % f(swing), lock)
    return d


# --- teleport -----------------------------------------------------------------
def teleport(scale, t):
    d = doc(scale, 200, 300, 0, -60)
    d.ground_shadow(0, 48, 60, 16, opacity=0.3)
    # stone base
    d.path(smooth_closed(blob_points(0, 36, 60, 20, n=16)), fill=d.lit("#6E6A8E"), stroke=OUTLINE, sw=OUTLINE_W)
    d.path(smooth_closed(blob_points(0, 30, 50, 13, n=16)), fill=shade("#6E6A8E", -0.15))
    # portal ring
    cx, cy, rx, ry = 0, -40, 52, 74
    d.ellipse(cx, cy, rx + 12, ry + 12, fill=d.lit("#7B5CD6"), stroke=OUTLINE, sw=OUTLINE_W)
    inner = d.radial([(0, "#FFFFFF"), (0.25, "#B9E8FF"), (0.7, PORTAL), (1, "#2A1E7A")], fx=0.5, fy=0.5, cx=0.5,
                     cy=0.5, r=0.55)
    d.ellipse(cx, cy, rx, ry, fill=inner, stroke=OUTLINE, sw=DETAIL_W)
    # three spiral arms turning once per 1/3 loop
    clip = d.clip("M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy)))
    d.add('<g clip-path="%s">' % clip)
    for arm in range(3):
        pts = []
        for k in range(14):
            s = k / 13.0
            a = arm * 2 * math.pi / 3 + s * 3.2 - t * 2 * math.pi / 3
            rr = 6 + s * 70
            pts.append((cx + math.cos(a) * rr * rx / 60.0, cy + math.sin(a) * rr * ry / 60.0))
        d.path(smooth_open(pts), stroke="#E9F7FF", sw=9, opacity=0.55)
    d.add("</g>")
    # runes on the ring
    for k in range(6):
        a = 2 * math.pi * k / 6 + math.pi / 6
        x, y = cx + math.cos(a) * (rx + 6), cy + math.sin(a) * (ry + 6)
        glow = 0.5 + 0.5 * math.sin(2 * math.pi * (t + k / 6.0))
        d.circle(x, y, 4.5, fill=mix("#B9E8FF", "#FFFFFF", glow), stroke=OUTLINE, sw=2)
    d.highlight(cx - 38, cy - 56, 14, 7, rot=-50, opacity=0.5)
    # sparkles rising from the portal
    for k in range(3):
        a = (t + k / 3.0) % 1.0
        sparkle(d, cx + (k - 1) * 26 + 6 * math.sin(a * 6), cy + 30 - a * 110, 8 * math.sin(math.pi * a),
                color="#DDF4FF", rot=a * 90)
    return d


# --- exit: a baby glub waiting in its nest ------------------------------------------
def baby(scale, t):
    d = doc(scale, 200, 300, 0, -50)
    d.ground_shadow(0, 44, 56, 15, opacity=0.3)
    # nest
    nest = "#B77A45"
    d.path(smooth_closed(blob_points(0, 28, 62, 24, n=18, wobble=[(7, 0.03)])), fill=d.lit(nest),
           stroke=OUTLINE, sw=OUTLINE_W)
    bounce = abs(math.sin(math.pi * 2 * t))
    squash = 1.0 - 0.08 * (1 - bounce)
    base = 22 - 14 * bounce
    cx, cy = glub_body(d, 0, base, 78, 72, color="#7FE3DA", squash=squash, phase=t * 6.28)
    # front rim of the nest over the baby's bottom
    d.path(smooth_closed(blob_points(0, 34, 64, 14, n=18, wobble=[(9, 0.04)])), fill=d.lit(shade(nest, 0.05)),
           stroke=OUTLINE, sw=OUTLINE_W)
    for k in range(-4, 5):
        d.path("M%s,%s q8,-6 16,0" % (f(k * 13 - 8), f(32 + 3 * math.cos(k))), stroke=shade(nest, -0.2), sw=2.5)
    # face
    ey = cy - 6
    blink = (t % 1.0) > 0.9
    for sx in (-1, 1):
        x = sx * 15
        if blink:
            d.path("M%s,%s q7,5 14,0" % (f(x - 7), f(ey)), stroke=OUTLINE, sw=DETAIL_W)
        else:
            d.ellipse(x, ey, 8, 10, fill=OUTLINE)
            d.circle(x - 3, ey - 4, 3.2, fill=HILITE)
        d.ellipse(sx * 27, ey + 12, 7, 4.5, fill=BLUSH, opacity=0.8)
    d.path("M-8,%s q8,9 16,0" % f(ey + 12), fill="#B3264E", stroke=OUTLINE, sw=3)
    # little tuft on top
    d.path("M%s,%s q-6,-16 6,-22 q-2,10 6,14" % (f(cx - 3), f(cy - 32 * squash)), fill=d.lit("#7FE3DA"),
           stroke=OUTLINE, sw=3.5)
    # waving arm
    wave = 30 * math.sin(2 * math.pi * t * 2)
    def arm():
        d.path(smooth_closed(blob_points(0, -14, 8, 15, n=10)), fill=d.lit("#7FE3DA"), stroke=OUTLINE, sw=4)
    d.group("translate(%s %s) rotate(%s)" % (f(cx + 34), f(cy + 4), f(35 + wave)), arm)
    # heart floating up
    a = t % 1.0
    hs = 9 * math.sin(math.pi * min(1.0, a * 1.4)) + 2
    d.path(heart_path(-34 + 8 * math.sin(a * 6.28), cy - 40 - a * 70, hs), fill="#FF5C8A", stroke=OUTLINE, sw=3,
           opacity=1.0 - a * a)
    return d


# --- floor switch -------------------------------------------------------------------
PAD_METAL = "#6C5C86"


def switch_pad(scale):
    d = doc(scale)
    d.ellipse(0, 8, 62, 48, fill=shade(PAD_METAL, -0.25), stroke=OUTLINE, sw=OUTLINE_W)
    d.ellipse(0, 2, 62, 48, fill=d.lit(PAD_METAL), stroke=OUTLINE, sw=OUTLINE_W)
    d.ellipse(0, 4, 44, 32, fill=shade(PAD_METAL, -0.3), stroke=OUTLINE, sw=DETAIL_W)
    for k in range(8):
        a = 2 * math.pi * k / 8
        d.circle(math.cos(a) * 53, 2 + math.sin(a) * 40, 3.5, fill=shade(PAD_METAL, 0.25), stroke=OUTLINE, sw=1.5)
    d.path("M-40,-30 q40,-20 80,0", stroke=HILITE, sw=3, opacity=0.35)
    return d


def yellow_button(d, press, glow):
    """press 0 = up, 1 = fully down. glow 0..1."""
    h = lerp(15, 3, press)
    rx, ry = 29, 20
    if glow > 0:
        d.ellipse(0, 4, 46 + 8 * glow, 34 + 6 * glow, fill=d.radial([(0, SWITCH_YELLOW, 0.5 * glow),
                                                                      (1, SWITCH_YELLOW, 0.0)],
                                                                     fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.5))
    d.ellipse(0, 8, rx, ry, fill=shade(SWITCH_YELLOW, -0.3), stroke=OUTLINE, sw=DETAIL_W)
    top = 8 - h
    d.path("M%s,8 V%s A%s,%s 0 0 1 %s,%s V8 A%s,%s 0 0 1 %s,8 Z" % (f(-rx), f(top), f(rx), f(ry), f(rx), f(top),
                                                                  f(rx), f(ry), f(-rx)),
           fill=shade(SWITCH_YELLOW, -0.2), stroke=OUTLINE, sw=DETAIL_W)
    d.ellipse(0, top, rx, ry, fill=d.lit(SWITCH_YELLOW), stroke=OUTLINE, sw=DETAIL_W)
    d.ellipse(-8, top - 7, 11, 4.5, fill=HILITE, opacity=0.75)


def switch_wait(scale, t):
    d = doc(scale)
    yellow_button(d, 0.0, 0.5 + 0.5 * math.sin(2 * math.pi * t))
    return d


def switch_pressed(scale, i, n):
    d = doc(scale)
    t = i / float(n - 1)
    press = math.sin(math.pi * min(1.0, t * 1.6)) if t < 0.625 else 0.0
    if t >= 0.625:
        press = -0.15 * math.sin(math.pi * (t - 0.625) / 0.375)
    yellow_button(d, max(press, -0.15), 1.0 - t)
    # ring flash
    if 0.1 < t < 0.9:
        k = (t - 0.1) / 0.8
        d.ellipse(0, 4, 40 + 40 * k, 28 + 28 * k, fill="none", stroke=SWITCH_YELLOW, sw=6 * (1 - k) + 1,
                  opacity=1 - k)
    return d


# --- click switch monster ---------------------------------------------------------------
def switch_monster_body(scale):
    d = doc(scale, 200, 250)
    d.ground_shadow(0, 50, 52, 14, opacity=0.3)
    col = MONSTER_PURPLE
    # feet
    for sx in (-1, 1):
        d.ellipse(sx * 28, 44, 18, 11, fill=d.lit(shade(col, -0.1)), stroke=OUTLINE, sw=OUTLINE_W)
    body = blob_points(0, 14, 50, 36, n=20, wobble=[(9, 0.05)], flat_bottom=0.4)
    d.path(smooth_closed(body), fill=d.lit(col), stroke=OUTLINE, sw=OUTLINE_W)
    # belly patch
    d.path(smooth_closed(blob_points(0, 24, 28, 18, n=14)), fill=shade(col, 0.2))
    for k in range(3):
        d.path("M%s,%s q6,4 12,0" % (f(-18 + k * 12), f(22 + (k % 2) * 6)), stroke=shade(col, -0.1), sw=2.5)
    # little arms
    for sx in (-1, 1):
        d.path(smooth_closed(blob_points(sx * 52, 14, 10, 16, n=10)), fill=d.lit(col), stroke=OUTLINE, sw=4)
    return d


def monster_head(d, bob, squash, eye_open, bulb_glow, look=0.0):
    col = shade(MONSTER_PURPLE, 0.06)
    cy = -22 + bob
    # antenna with a bulb: the button on its head
    ay = cy - 44 * squash
    d.path("M0,%s q-6,-18 4,-32" % f(ay + 6), stroke=OUTLINE, sw=8)
    d.path("M0,%s q-6,-18 4,-32" % f(ay + 6), stroke=shade(col, -0.1), sw=4)
    if bulb_glow > 0:
        d.circle(4, ay - 30, 18 + 6 * bulb_glow, fill=d.radial([(0, SWITCH_YELLOW, 0.7 * bulb_glow),
                                                                (1, SWITCH_YELLOW, 0.0)], fx=0.5, fy=0.5,
                                                               cx=0.5, cy=0.5, r=0.5))
    d.circle(4, ay - 30, 12, fill=d.lit(mix(SWITCH_YELLOW, "#FFFFFF", 0.3 * bulb_glow)), stroke=OUTLINE, sw=4)
    d.circle(0, ay - 34, 3.5, fill=HILITE, opacity=0.8)
    head = blob_points(0, cy, 48, 40 * squash, n=22, wobble=[(5, 0.03)])
    d.path(smooth_closed(head), fill=d.lit(col), stroke=OUTLINE, sw=OUTLINE_W)
    # horns
    for sx in (-1, 1):
        d.path("M%s,%s q%s,-22 %s,-30 q-2,14 %s,24 Z" % (f(sx * 30), f(cy - 26 * squash), f(sx * 6),
                                                       f(sx * 18), f(sx * -6)),
               fill=d.lit("#FFE9C7"), stroke=OUTLINE, sw=3.5)
    # one big eye
    ey = cy - 4
    if eye_open > 0.15:
        d.ellipse(0, ey, 22, 20 * eye_open, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W)
        d.ellipse(look * 6, ey + 2 * eye_open, 10, 11 * eye_open, fill=OUTLINE)
        d.circle(look * 6 - 4, ey - 3 * eye_open, 3.5, fill=HILITE)
    else:
        d.path("M-18,%s l10,6 l-10,6 M18,%s l-10,6 l10,6" % (f(ey - 6), f(ey - 6)), stroke=OUTLINE, sw=DETAIL_W)
    # grin
    d.path("M-20,%s q20,%s 40,0" % (f(cy + 20), f(12 * squash)), fill="#5A1530", stroke=OUTLINE, sw=3.5)
    d.path("M-12,%s l4,6 l4,-5 M4,%s l4,6 l4,-6" % (f(cy + 22), f(cy + 22)), stroke="#FFFFFF", sw=2.5)
    d.highlight(-24, cy - 18 * squash, 11, 6, rot=-40, opacity=0.5)


def switch_monster_head(scale, t):
    d = doc(scale, 200, 250)
    bob = 3 * math.sin(2 * math.pi * t)
    blink = 0.92 < t < 0.98
    look = math.sin(2 * math.pi * t) * 0.6
    monster_head(d, bob, 1.0, 0.1 if blink else 1.0, 0.35 + 0.25 * math.sin(2 * math.pi * t * 2), look)
    return d


def switch_monster_pressed(scale, i, n):
    d = doc(scale, 200, 250)
    t = i / float(n - 1)
    if t < 0.3:
        k = t / 0.3
        squash, bob = 1 - 0.3 * k, 10 * k
    else:
        k = (t - 0.3) / 0.7
        squash = 1 - 0.3 * (1 - k) + 0.1 * math.sin(math.pi * k) * (1 - k)
        bob = 10 * (1 - k) - 6 * math.sin(math.pi * k) * (1 - k)
    monster_head(d, bob, squash, 0.0 if t < 0.7 else 1.0, 1.0 - 0.6 * t)
    if t < 0.6:
        k = t / 0.6
        for a in range(6):
            ang = math.radians(-160 + a * 28)
            r0, r1 = 60 + 30 * k, 72 + 36 * k
            d.line(4 + math.cos(ang) * r0, -84 + math.sin(ang) * r0 * 0.7,
                   4 + math.cos(ang) * r1, -84 + math.sin(ang) * r1 * 0.7, stroke=SWITCH_YELLOW, sw=5,
                   opacity=1 - k)
    return d


# --- timer monster ----------------------------------------------------------------------
MOUTH_PT = (42, -64)   # where the bubble leaves the timer monster's mouth (cell coords)


def timer_body(scale, t):
    d = doc(scale, 250, 350, 0, -60)
    col = MONSTER_ORANGE
    d.ground_shadow(0, 50, 56, 15, opacity=0.3)
    br = math.sin(2 * math.pi * t)
    # tail
    d.path("M-40,30 q-40,4 -44,-26 q10,14 34,6", fill=d.lit(col), stroke=OUTLINE, sw=OUTLINE_W)
    body = blob_points(0, -22, 50, 72 + 2 * br, n=26, wobble=[(4, 0.02)], flat_bottom=0.5)
    d.path(smooth_closed(body), fill=d.lit(col), stroke=OUTLINE, sw=OUTLINE_W)
    # belly with a clock face
    d.ellipse(-4, 6, 30, 32, fill=d.lit("#FFE8C2"), stroke=OUTLINE, sw=DETAIL_W)
    for k in range(12):
        a = 2 * math.pi * k / 12
        r0 = 24 if k % 3 == 0 else 26
        d.line(-4 + math.cos(a) * r0, 6 + math.sin(a) * r0 * 32 / 30.0, -4 + math.cos(a) * 28,
               6 + math.sin(a) * 28 * 32 / 30.0, stroke=shade(col, -0.25), sw=2.5)
    ha = 2 * math.pi * t - math.pi / 2
    d.line(-4, 6, -4 + math.cos(ha) * 20, 6 + math.sin(ha) * 20, stroke=OUTLINE, sw=4)
    d.line(-4, 6, -4, -8, stroke=OUTLINE, sw=5)
    d.circle(-4, 6, 4, fill=OUTLINE)
    # feet
    for sx in (-1, 1):
        d.ellipse(sx * 26, 48, 19, 10, fill=d.lit(shade(col, -0.08)), stroke=OUTLINE, sw=OUTLINE_W)
    # stubby arms
    for sx in (-1, 1):
        d.path(smooth_closed(blob_points(sx * 50, -6, 10, 18, n=10)), fill=d.lit(col), stroke=OUTLINE, sw=4)
    # eyes: two, sleepy-patient, looking at the bubble
    for sx, r in ((-1, 13), (1, 11)):
        x = sx * 16 - 6
        d.ellipse(x, -62, r, r + 2, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W)
        d.circle(x + 5, -65, 5.5, fill=OUTLINE)
        d.circle(x + 3, -67, 2, fill=HILITE)
        d.path("M%s,%s h%s" % (f(x - r), f(-64 - r * 0.2), f(2 * r)), stroke=OUTLINE, sw=3.5)
    # pursed mouth blowing, at MOUTH_PT
    mx, my = MOUTH_PT
    d.path(smooth_closed(blob_points(mx - 2, my, 10, 12 + br, n=12)), fill=d.lit(shade(col, 0.05)),
           stroke=OUTLINE, sw=DETAIL_W)
    d.ellipse(mx + 2, my - 2, 4, 5 + br * 0.5, fill="#7A1F2E", stroke=OUTLINE, sw=2.5)
    d.ellipse(-38, -40, 8, 5, fill=BLUSH, opacity=0.7)
    d.highlight(-26, -74, 12, 7, rot=-40, opacity=0.5)
    return d


def timer_bubble(scale, i):
    d = doc(scale, 250, 350, 0, -60)
    n = TIMER_BUBBLE_FRAMES
    grow_end, pop = 64, 69
    mx, my = MOUTH_PT
    if i <= grow_end:
        k = i / float(grow_end)
        r = 5 + 33 * ease_in_out(k) ** 0.9
        cx = mx + 4 + r * 0.7
        cy = my - r * 0.75
        wob = 0.04 * math.sin(i * 0.7)
        stressed = max(0.0, (k - 0.7) / 0.3)
        if i > 58:
            cx += 1.5 * math.sin(i * 2.3)
        col = mix("#9FE6FF", "#FF8FB8", stressed)
        d.ellipse(cx, cy, r * (1 + wob), r * (1 - wob), fill=d.radial([(0, col, 0.15), (0.8, col, 0.35),
                                                                       (1, col, 0.75)], fx=0.5, fy=0.5, cx=0.5,
                                                                      cy=0.5, r=0.5),
                  stroke=OUTLINE, sw=3.5)
        d.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.12, fill=HILITE, opacity=0.8,
                  extra='transform="rotate(-35 %s %s)"' % (f(cx - r * 0.35), f(cy - r * 0.4)))
        d.circle(cx + r * 0.45, cy + r * 0.35, r * 0.07, fill=HILITE, opacity=0.7)
    elif i <= pop:
        # tremble at full size, then burst
        k = (i - grow_end) / float(pop - grow_end)
        r = 38 + 3 * k
        cx, cy = mx + 4 + 38 * 0.7, my - 38 * 0.75
        d.ellipse(cx, cy, r * (1 + 0.05 * (-1) ** i), r * (1 - 0.05 * (-1) ** i),
                  fill=d.radial([(0, "#FF8FB8", 0.2), (1, "#FF8FB8", 0.8)], fx=0.5, fy=0.5, cx=0.5, cy=0.5, r=0.5),
                  stroke=OUTLINE, sw=3.5)
        d.circle(cx - r * 0.35, cy - r * 0.4, r * 0.15, fill=HILITE, opacity=0.8)
    else:
        k = (i - pop) / float(n - 1 - pop)
        cx, cy = mx + 4 + 38 * 0.7, my - 38 * 0.75
        for a in range(8):
            ang = 2 * math.pi * a / 8 + 0.3
            r0 = 30 + 40 * k
            x, y = cx + math.cos(ang) * r0, cy + math.sin(ang) * r0
            d.circle(x, y, 6 * (1 - k) + 1, fill="#BFEFFF", stroke=OUTLINE, sw=2, opacity=1 - k * 0.8)
            if k < 0.6:
                d.line(cx + math.cos(ang) * 18, cy + math.sin(ang) * 18, cx + math.cos(ang) * (26 + 30 * k),
                       cy + math.sin(ang) * (26 + 30 * k), stroke="#FFFFFF", sw=4, opacity=1 - k)
    return d


# --- tentacles in a hole ------------------------------------------------------------------
def hole_rim(d, front):
    if not front:
        d.ellipse(0, 26, 52, 26, fill=shade("#5C3B4E", -0.1), stroke=OUTLINE, sw=OUTLINE_W)
        d.ellipse(0, 28, 42, 19, fill=d.radial([(0, "#12030A"), (1, "#3B1626")], fx=0.5, fy=0.7, cx=0.5, cy=0.6,
                                               r=0.6))
    else:
        # the near lip of the hole, drawn over the tentacle roots
        d.path("M-52,26 A52,26 0 0 0 52,26 L42,28 A42,19 0 0 1 -42,28 Z", fill=d.lit("#7A5468"),
               stroke=OUTLINE, sw=DETAIL_W)


TENTACLE_ROOTS = [(-22, 34, 1.0, 0.0), (20, 34, 0.86, 1.7), (0, 40, 1.1, 3.3)]


def tentacle_pose(d, out, t):
    """out 0 = hidden in the hole, 1 = fully up. t = wiggle time 0..1."""
    hole_rim(d, False)
    for bx, by, hk, ph in TENTACLE_ROOTS:
        height = lerp(18, 138, out) * hk
        sway = lerp(0.1, 0.3, out)
        curl = lerp(0.3, 1.7, out) * (1 if bx <= 0 else -1)
        line = tentacle_line(bx, by, height, sway, ph + 2 * math.pi * t, curl=curl, lean=bx * 0.012 * out)
        draw_tentacle(d, line, lerp(24, 34, out), 8, TENTACLE, belly=TENTACLE_BELLY, suckers=out > 0.3)
    hole_rim(d, True)


def tentacle_frames(scale):
    out = []
    n = 24
    for i in range(n):
        d = doc(scale, 250, 300, 0, -10)
        tentacle_pose(d, 1.0, i / float(n))
        out.append(Image(frame_name("Tentacle Out", i), d))
    for i in range(n):
        d = doc(scale, 250, 300, 0, -10)
        tentacle_pose(d, 0.0, i / float(n))
        out.append(Image(frame_name("Tentacle In", i), d))
    m = 10
    for i in range(m):
        d = doc(scale, 250, 300, 0, -10)
        k = i / float(m - 1)
        tentacle_pose(d, ease_in_out(k) if k < 1 else 1.0, 0.0)
        out.append(Image(frame_name("Tentacle Extend", i), d))
    return out


# --- cage of sticky tentacles -------------------------------------------------------------------
BACK_ROOTS = [(-46, -30, 0.95, 0.0), (0, -40, 1.1, 2.1), (46, -30, 0.95, 4.2)]
FRONT_ROOTS = [(-54, 46, 0.75, 1.0), (54, 46, 0.75, 3.0)]


def goo(d, x, y, r):
    d.path(smooth_closed(blob_points(x, y, r, r * 0.45, n=12, wobble=[(5, 0.12)])),
           fill=d.lit(shade(CAGE_GREEN, -0.05)), stroke=OUTLINE, sw=DETAIL_W)
    d.ellipse(x - r * 0.3, y - r * 0.12, r * 0.25, r * 0.08, fill=HILITE, opacity=0.6)


def cage_pose(d, roots, up, t, front):
    for bx, by, hk, ph in roots:
        goo(d, bx, by + 4, lerp(22, 20, up))
        if up < 0.04:
            # resting: a little sticky bump in the puddle
            d.path(smooth_closed(blob_points(bx, by - 2, 10, 7, n=10)), fill=d.lit(CAGE_GREEN),
                   stroke=OUTLINE, sw=DETAIL_W)
            continue
        height = lerp(10, 124, up) * hk
        sway = lerp(0.05, 0.16, up)
        # back bars hook inward over the cell, front ones outward to keep the view open
        curl = (1.9 if bx <= 0 else -1.9) * up * (-0.7 if front else 1.0)
        line = tentacle_line(bx, by, height, sway, ph + 2 * math.pi * t, curl=curl,
                             lean=-bx * (0.004 if not front else 0.002) * up)
        draw_tentacle(d, line, 32, 9, CAGE_GREEN, belly=shade(CAGE_GREEN, 0.28), suckers=False)
        # slime drips on the tentacle
        x, y = line[len(line) // 2]
        d.path("M%s,%s q3,9 0,14 q-3,-5 0,-14 Z" % (f(x + 6), f(y)), fill=shade(CAGE_GREEN, 0.2),
               stroke=OUTLINE, sw=2)
    if not front and up > 0.5:
        # sticky strands between the back bars
        k = (up - 0.5) / 0.5
        for (x0, y0, h0, _), (x1, y1, h1, _) in zip(roots, roots[1:]):
            for hh, sag in ((70, 16), (40, 12)):
                ya = y0 - hh * h0
                yb = y1 - hh * h1
                d.path("M%s,%s Q%s,%s %s,%s" % (f(x0), f(ya), f((x0 + x1) / 2), f((ya + yb) / 2 + sag), f(x1), f(yb)),
                       stroke=OUTLINE, sw=6, opacity=0.8 * k)
                d.path("M%s,%s Q%s,%s %s,%s" % (f(x0), f(ya), f((x0 + x1) / 2), f((ya + yb) / 2 + sag), f(x1), f(yb)),
                       stroke=shade(CAGE_GREEN, 0.2), sw=3, opacity=k)


def cage_frames(scale):
    out = []
    n, m = 24, 10
    for name, roots, front, py in (("Sticky Tentacles Up 2", BACK_ROOTS, False, -10),
                                   ("Sticky Tentacles Up_", FRONT_ROOTS, True, -20)):
        for i in range(n):
            d = doc(scale, 250, 350, 0, py)
            cage_pose(d, roots, 1.0, i / float(n), front)
            out.append(Image(frame_name(name, i), d))
    for name, roots, front, py in (("Sticky Tentacles Down 2", BACK_ROOTS, False, -10),
                                   ("Sticky Tentacles Down_", FRONT_ROOTS, True, -20)):
        for i in range(n):
            d = doc(scale, 250, 350, 0, py)
            cage_pose(d, roots, 0.0, i / float(n), front)
            out.append(Image(frame_name(name, i), d))
    for name, roots, front, py in (("Sticky Tentacles Transition 2", BACK_ROOTS, False, -10),
                                   ("Sticky Tentacles Transition_", FRONT_ROOTS, True, -20)):
        for i in range(m):
            d = doc(scale, 250, 350, 0, py)
            k = i / float(m - 1)
            cage_pose(d, roots, ease_in_out(k), 0.0, front)
            out.append(Image(frame_name(name, i), d))
    return out


def images(scale):
    out = []
    out += movable_arrows(scale)
    out += [Image(frame_name("PowerPill 2", i), power_pill(scale, i / 30.0)) for i in range(30)]
    out += static_arrows(scale)
    out += [Image(frame_name("PowerPill Locked_", i), locked_pill(scale, i / 30.0)) for i in range(30)]
    out += [Image(frame_name("Teleport 2", i), teleport(scale, i / 30.0)) for i in range(30)]
    out += [Image(frame_name("GlubBabe Final_", i), baby(scale, i / 40.0)) for i in range(40)]
    out.append(Image(frame_name("Switch_", 0), switch_pad(scale)))
    out += [Image(frame_name("Switch wait", i), switch_wait(scale, i / 30.0)) for i in range(30)]
    out += [Image(frame_name("Switch Pressed", i), switch_pressed(scale, i, 12)) for i in range(12)]
    out.append(Image(frame_name("Switch Monster_", 0), switch_monster_body(scale)))
    out += [Image(frame_name("Switch Monster head", i), switch_monster_head(scale, i / 40.0)) for i in range(40)]
    out += [Image(frame_name("Switch Monster Pressed", i), switch_monster_pressed(scale, i, 12)) for i in range(12)]
    out += [Image(frame_name("Timer Monster_", i), timer_body(scale, i / 30.0)) for i in range(30)]
    out += [Image(frame_name("Timer Monster Bubble", i), timer_bubble(scale, i)) for i in range(TIMER_BUBBLE_FRAMES)]
    out += tentacle_frames(scale)
    out += cage_frames(scale)
    return out
