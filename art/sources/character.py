"""The glub: the character's eleven animations.

Drawn in figure coordinates: (0, 0) is the figure's root (its shadow, on the
ground 0.35 of a cell below the cell centre). Each part is placed by the game
at a fixed spot relative to the root, which is that part's pivot here:
body (0, -75), head-arrow sprite at 50 du from its pivot, sleep effect
(-10, -170), bump effect (0, -120).

The face moves over the body to show the heading: at x 0 it looks left, at 25
right, at 12.5 straight on; its features are therefore drawn 12.5 du left of
its pivot. The eyes follow the face 5 du further right.
"""
import math

from lib.svgkit import (BLUSH, DETAIL_W, GLUB, HILITE, OUTLINE, OUTLINE_W, Doc, Image, clamp01,
                        ease_in_out, ease_out_back, f, frame_name, lerp, mix, poly, shade, star_points,
                        smooth_closed, arrow_left_points)
from sources.common import dust_puff, glub_body, sparkle

BODY_Y = -75          # body pivot relative to the root
BODY_W, BODY_H = 124, 126
FACE_SHIFT = -12.5    # features sit this far left of the face pivot
EYE_SHIFT = -17.5     # and of the eye pivot (which is 5 du right of the face)
EYE_DY = -14          # eye centres relative to the face pivot
EYE_GAP = 23          # half the distance between the eyes
MOUTH_DY = 14


def body_doc(scale, tall=False):
    # the entrance drops in from high above: a tall canvas (trimmed when packed)
    return Doc(300, 1000 if tall else 400, 0, BODY_Y, scale)


def idle_pose(t):
    """Squash and wobble phase of the walking/idle bounce, t in 0..1."""
    return 1.0 + 0.035 * math.sin(2 * math.pi * t), 2 * math.pi * t


def body_frame(scale, squash, phase, base=-4.0, color=GLUB, extra=None, face=None, wobble=0.03, tall=False):
    d = body_doc(scale, tall)
    if extra:
        extra(d, "under")
    glub_body(d, 0, base, BODY_W, BODY_H, color=color, squash=squash, phase=phase, wobble=wobble)
    if face:
        face(d, base - BODY_H * squash / 2.0, squash)
    if extra:
        extra(d, "over")
    return d


def idle_frames(scale):
    n = 20
    out = []
    for i in range(n):
        s, ph = idle_pose(i / float(n))
        out.append(Image(frame_name("GlubDude Final_", i), body_frame(scale, s, ph)))
    return out


def run_frames(scale):
    n = 10
    out = []
    bright = shade(GLUB, 0.06, 0.05)
    for i in range(n):
        t = i / float(n)
        s = 1.0 + 0.08 * math.sin(2 * math.pi * t)
        hop = 6 * abs(math.sin(2 * math.pi * t))

        def extra(d, layer, t=t):
            if layer == "under":
                d.ellipse(0, -68, 86, 84, fill=d.radial([(0, "#FF7BC0", 0.0), (0.7, "#FF7BC0", 0.35),
                                                        (1, "#FF7BC0", 0.0)], fx=0.5, fy=0.5, cx=0.5, cy=0.5,
                                                       r=0.5))
            else:
                for k in range(4):
                    a = 2 * math.pi * (t + k / 4.0)
                    x = math.cos(a) * 72
                    y = -70 + math.sin(a) * 30
                    if math.sin(a) > -0.2:
                        sparkle(d, x, y, 9, color="#FFF3A6", rot=t * 180)
                # speed streaks at the sides
                for sx in (-1, 1):
                    for k, yy in enumerate((-96, -64, -34)):
                        ln = 12 + 8 * math.sin(2 * math.pi * t * 2 + k)
                        d.line(sx * 72, yy, sx * (72 + ln), yy, stroke="#FFFFFF", sw=4, opacity=0.7)
        out.append(Image(frame_name("GlubBodyRUN_", i),
                         body_frame(scale, s, 4 * math.pi * t, base=-4 - hop, color=bright, extra=extra, wobble=0.05)))
    return out


def falling_face(d, cy, squash):
    """Eyes squeezed shut and a round 'oh' mouth, drawn on the body while it falls."""
    ey = cy - 12 * squash
    for sx in (-1, 1):
        x = sx * 22
        d.path("M%s,%s l%s,6 l%s,6" % (f(x + sx * 6), f(ey - 6), f(-sx * 12), f(sx * 12)), stroke=OUTLINE,
               sw=DETAIL_W + 0.5)
    d.ellipse(0, cy + 14 * squash, 8, 10 * squash, fill="#6B1234", stroke=OUTLINE, sw=3.5)
    for sx in (-1, 1):
        d.ellipse(sx * 36, cy + 4 * squash, 10, 6, fill=BLUSH, opacity=0.8)


def entrance_frames(scale):
    """Drops in from above, squashes on landing, springs back and settles."""
    n = 26
    out = []
    for i in range(n):
        t = i / float(n - 1)
        fall_end = 0.34
        if t < fall_end:
            k = t / fall_end
            base = -4 - 420 * (1 - k * k)
            s = 1.18
            face = falling_face
        else:
            k = (t - fall_end) / (1 - fall_end)
            base = -4
            # damped spring of the squash
            s = 1.0 - 0.32 * math.exp(-4.5 * k) * math.cos(3.2 * math.pi * k)
            face = falling_face if k < 0.8 else None
        puff_t = (t - fall_end) / 0.4 if t >= fall_end else 0.0

        def extra(d, layer, puff_t=puff_t, t=t, base=base):
            if layer == "under" and t < fall_end:
                # a faint motion trail
                for j in range(3):
                    d.ellipse(0, base - 60 - 40 * (j + 1), 40 - j * 10, 30, fill="#FFFFFF",
                              opacity=0.18 - j * 0.05)
            if layer == "over":
                dust_puff(d, 0, -6, puff_t, spread=62)
        out.append(Image(frame_name("GlubDude Entrance Final_", i),
                         body_frame(scale, s, 0.0, base=base, extra=extra, face=face, tall=True)))
    return out


def teleport_frames(scale):
    """Forward: vanishes into the portal (spins thin and sparkles away)."""
    n = 20
    out = []
    for i in range(n):
        t = i / float(n - 1)
        d = body_doc(scale)
        shrink = ease_in_out(clamp01(t / 0.8))
        if shrink < 0.98:
            w = BODY_W * (1 - shrink * 0.85)
            h = BODY_H * (1 + 0.5 * shrink) * (1 - shrink * 0.7)
            base = -4 - 60 * shrink
            col = mix(GLUB, "#E8FFFF", shrink)
            glub_body(d, 0, base, w, h, color=col, squash=1.0, phase=t * 12, wobble=0.05)
            # rings of light rising up the body
            for k in range(3):
                ph = (t * 2.5 + k / 3.0) % 1.0
                ry = base - h * ph
                rx = w * 0.62 * math.sin(math.pi * (0.15 + 0.7 * ph))
                fade = min(1.0, t * 5)   # frame 0 is the plain body, so the reverse ends clean
                d.ellipse(0, ry, rx + 6, 7, fill="none", stroke="#E6FBFF", sw=4,
                          opacity=fade * math.sin(math.pi * ph))
        for k in range(6):
            a = k * 1.1 + t * 9
            r = 20 + 60 * t
            sparkle(d, math.cos(a) * r, -70 - 80 * t + math.sin(a) * r * 0.6, 12 * math.sin(math.pi * t),
                    color="#E6FBFF", rot=t * 200)
        out.append(Image(frame_name("GlubDude Teleport_", i), d))
    return out


def face_frames(scale):
    d = Doc(200, 200, 0, 0, scale)
    x = FACE_SHIFT
    my = MOUTH_DY
    # cheeks
    for sx in (-1, 1):
        d.ellipse(x + sx * 36, my - 6, 11, 7, fill=BLUSH, opacity=0.85)
    # open smile with a tongue
    smile = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - 17), f(my - 4), f(x), f(my - 1), f(x + 17), f(my - 4),
                                                   f(x + 14), f(my + 18), f(x), f(my + 18))
    smile = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x - 17), f(my - 4), f(x - 6), f(my - 1), f(x + 6), f(my - 1), f(x + 17), f(my - 4),
        f(x + 15), f(my + 19), f(x - 15), f(my + 19), f(x - 17), f(my - 4))
    d.path(smile, fill="#7A1236", stroke=OUTLINE, sw=DETAIL_W)
    clip = d.clip(smile)
    d.add('<g clip-path="%s">' % clip)
    d.ellipse(x + 2, my + 17, 11, 8, fill="#FF6F91")
    d.add("</g>")
    return [Image(frame_name("GlubFacel_", 0), d)]


def eye_pair(d, open_k, look=0.0):
    for sx in (-1, 1):
        x = EYE_SHIFT + sx * EYE_GAP
        y = EYE_DY
        if open_k > 0.2:
            d.ellipse(x, y, 15, 19 * open_k, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W)
            d.ellipse(x + 2 + look, y + 2 * open_k, 9, 12 * open_k, fill=OUTLINE)
            d.circle(x - 1 + look, y - 4 * open_k, 4, fill=HILITE)
            d.circle(x + 5 + look, y + 6 * open_k, 1.8, fill=HILITE, opacity=0.8)
        else:
            d.path("M%s,%s q15,7 30,0" % (f(x - 15), f(y + 2)), stroke=OUTLINE, sw=DETAIL_W)
        # eyebrow
        d.path("M%s,%s q10,-6 18,-1" % (f(x - 10), f(y - 25)), stroke=shade(GLUB, -0.35), sw=4)


def eyes_frames(scale):
    n = 90
    out = []
    for i in range(n):
        d = Doc(200, 200, 0, 0, scale)
        # a blink near the end of each 3 s loop, a double one every other
        k = 1.0
        for b in (80, 84):
            if b <= i < b + 3:
                k = (0.1, 0.0, 0.5)[i - b]
        eye_pair(d, k)
        out.append(Image(frame_name("GlubEyes_", i), d))
    return out


def sleep_eyes_frames(scale):
    d = Doc(200, 200, 0, 0, scale)
    for sx in (-1, 1):
        x = EYE_SHIFT + sx * EYE_GAP
        d.path("M%s,%s q15,9 30,0" % (f(x - 15), f(EYE_DY + 2)), stroke=OUTLINE, sw=DETAIL_W + 1)
        d.path("M%s,%s l-4,5 M%s,%s l0,6 M%s,%s l4,5" % (f(x - 9), f(EYE_DY + 6), f(x), f(EYE_DY + 8.5),
                                                      f(x + 9), f(EYE_DY + 6)), stroke=OUTLINE, sw=2.5)
    return [Image(frame_name("GlubEyesSleep_", 0), d)]


def arrow_frames(scale):
    n = 20
    out = []
    for i in range(n):
        t = i / float(n)
        d = Doc(100, 100, 0, 0, scale)
        dx = -4 * math.sin(2 * math.pi * t)
        pts = [(x + dx, y) for x, y in arrow_left_points(50, 18, 40, 24)]
        d.path(poly([(x + 2, y + 3) for x, y in pts]), fill=OUTLINE, opacity=0.35, stroke=OUTLINE, sw=5)
        d.path(poly(pts), fill=d.linear([(0, "#FFFFFF"), (1, "#FFE38A")]), stroke=OUTLINE, sw=5)
        out.append(Image(frame_name("GlubArrowLeft_", i), d))
    return out


def z_letter(d, x, y, s, opacity):
    pts = [(-1, -1), (1, -1), (-0.7, 1), (1, 1)]
    dpath = "M" + " L".join("%s,%s" % (f(x + px * s), f(y + py * s)) for px, py in pts)
    d.path(dpath, stroke=OUTLINE, sw=s * 0.75 + 3, opacity=opacity)
    d.path(dpath, stroke="#FFFFFF", sw=s * 0.45, opacity=opacity)


def zzz_frames(scale):
    n = 45
    out = []
    for i in range(n):
        d = Doc(200, 250, 0, 0, scale)
        for k in range(3):
            a = (i / float(n) + k / 3.0) % 1.0
            x = 8 + a * 48 + 6 * math.sin(a * 7)
            y = 20 - a * 110
            s = 6 + 10 * a
            op = min(1.0, a * 5) * (1 - a) ** 0.6
            z_letter(d, x, y, s, op)
        out.append(Image(frame_name("zzzz_", i), d))
    return out


def donk_frames(scale):
    """Frame 0 is empty: the effect is played forward then backward and its
    sprite stays visible on the first frame afterwards."""
    n = 12
    out = []
    for i in range(n):
        d = Doc(250, 200, 0, 0, scale)
        if i > 0:
            t = i / float(n - 1)
            r = 30 + 45 * ease_out_back(t)
            for k in range(5):
                a = math.radians(-90 + (k - 2) * 38)
                x, y = math.cos(a) * r, 10 + math.sin(a) * r * 0.8
                pts = star_points(x, y, 12 + 3 * math.sin(k + t * 6), 5.5, n=5, rot=t * 120 + k * 20)
                d.path(poly(pts), fill="#FFE04A", stroke=OUTLINE, sw=3.5)
            for k in range(4):
                a = math.radians(-90 + (k - 1.5) * 40)
                r0, r1 = 18 + 20 * t, 30 + 26 * t
                d.line(math.cos(a) * r0, 14 + math.sin(a) * r0, math.cos(a) * r1, 14 + math.sin(a) * r1,
                       stroke="#FFFFFF", sw=5, opacity=1 - 0.5 * t)
        out.append(Image(frame_name("donk_", i), d))
    return out


def shadow_frames(scale):
    d = Doc(150, 50, 0, 0, scale)
    d.ellipse(0, 0, 56, 15, fill="#1A0410", opacity=0.32)
    d.ellipse(0, 0, 40, 10, fill="#1A0410", opacity=0.18)
    return [Image(frame_name("Glub Shadow", 0), d)]


def images(scale):
    out = []
    out += donk_frames(scale)
    out += zzz_frames(scale)
    out += shadow_frames(scale)
    out += arrow_frames(scale)
    out += idle_frames(scale)
    out += entrance_frames(scale)
    out += eyes_frames(scale)
    out += sleep_eyes_frames(scale)
    out += face_frames(scale)
    out += teleport_frames(scale)
    out += run_frames(scale)
    return out
