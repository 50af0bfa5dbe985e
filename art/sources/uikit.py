"""Interface pieces shared by the menu and in-level sheets (design size: 1 px = 1 du):
device prompts, stars, badges, result icons and button icons.

Every drawing is registered by its image name in DRAW; a sheet takes the names it needs
with pick(names, scale)."""
import math

from lib import glyphs
from lib.svgkit import (GLUB, GOLD, HILITE, OUTLINE, PILL_PINK, Doc, Image, blob_points, f, poly, rounded_rect,
                        shade, smooth_closed, star_points)

UI_BLUE = "#51D1E9"       # the label backdrop colour the game uses behind button texts
UI_DEEP = "#2A1140"       # dark badge colour (plum, never black)
STAR = "#FFD23F"
RED = "#F2485A"
GREEN = "#5BD35B"
KEYCAP = "#F4EEF6"

DRAW = {}


def drawing(name):
    def reg(fn):
        DRAW[name] = fn
        return fn
    return reg


def pick(names, scale=1.0):
    """names: image names, or (image name, drawing name) pairs to use another drawing."""
    out = []
    for n in names:
        name, src = n if isinstance(n, tuple) else (n, n)
        out.append(Image(name, DRAW[src](scale)))
    return out


def letters(d, text, size, x, y, fill, stroke=OUTLINE, sw=None, font="Comfortaa-Bold.ttf", spacing=0.0):
    """Text as outlines, centred on x, baseline y, with an outline behind the fill."""
    p = glyphs.text_path(text, size, x, y, font=font, spacing=spacing)
    if stroke:
        d.path(p, fill=stroke, stroke=stroke, sw=sw if sw is not None else size * 0.16)
    d.path(p, fill=fill)


# --- stars, locks, badges -----------------------------------------------------------------
def star_shape(d, cx, cy, r, fill, stroke=OUTLINE, sw=6, hilite=True):
    pts = star_points(cx, cy, r, r * 0.5)
    d.path(smooth_closed(pts, 0.18), fill=fill, stroke=stroke, sw=sw)
    if hilite:
        d.highlight(cx - r * 0.25, cy - r * 0.28, r * 0.22, r * 0.1, rot=-30, opacity=0.6)


@drawing("iconStar")
def icon_star(scale):
    d = Doc(110, 110, 0, 0, scale)
    star_shape(d, 0, 4, 50, d.lit(STAR), sw=7)
    return d


@drawing("iconEmpty")
def icon_empty(scale):
    d = Doc(110, 110, 0, 0, scale)
    star_shape(d, 0, 4, 50, UI_DEEP, stroke=OUTLINE, sw=7, hilite=False)
    star_shape(d, 0, 4, 38, "none", stroke=shade(UI_DEEP, 0.25), sw=4, hilite=False)
    return d


def lock(d, cx, cy, s, body=GOLD):
    d.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - 20 * s), f(cy - 4 * s), f(cy - 22 * s), f(20 * s),
                                                  f(20 * s), f(cx + 20 * s), f(cy - 22 * s), f(cy - 4 * s)),
           stroke=OUTLINE, sw=18 * s)
    d.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - 20 * s), f(cy - 4 * s), f(cy - 22 * s), f(20 * s),
                                                  f(20 * s), f(cx + 20 * s), f(cy - 22 * s), f(cy - 4 * s)),
           stroke="#C9C2D6", sw=8 * s)
    d.path(rounded_rect(cx - 32 * s, cy - 6 * s, 64 * s, 50 * s, 10 * s), fill=d.lit(body), stroke=OUTLINE,
           sw=6 * s)
    d.circle(cx, cy + 14 * s, 7 * s, fill=OUTLINE)
    d.path("M%s,%s V%s" % (f(cx), f(cy + 16 * s), f(cy + 30 * s)), stroke=OUTLINE, sw=6 * s)
    d.highlight(cx - 16 * s, cy + 2 * s, 10 * s, 4 * s, rot=-10, opacity=0.6)


@drawing("iconLock")
def icon_lock(scale):
    d = Doc(110, 140, 0, 0, scale)
    lock(d, 0, 8, 1.25)
    return d


def losenge(d, w, h, fill, slant=18, stroke=OUTLINE, sw=6):
    """A slanted rounded bar: the lozenge behind counters and result rows."""
    hw, hh = w / 2.0, h / 2.0
    pts = [(-hw + slant, -hh), (hw, -hh), (hw - slant, hh), (-hw, hh)]
    d.path(smooth_closed(_round_poly(pts, 14), 0.5), fill=fill, stroke=stroke, sw=sw)


def _round_poly(pts, r):
    out = []
    n = len(pts)
    for i in range(n):
        x, y = pts[i]
        for j in (-1, 1):
            px, py = pts[(i + j) % n]
            ln = math.hypot(px - x, py - y)
            p = (x + (px - x) / ln * r, y + (py - y) / ln * r)
            if j == -1:
                out.append(p)
            else:
                out.append(p)
    return out


@drawing("blackLosenge")
def black_losenge(scale):
    d = Doc(380, 130, 0, 0, scale)
    losenge(d, 360, 108, d.linear([(0, shade(UI_DEEP, 0.08)), (1, shade(UI_DEEP, -0.05))]))
    d.path("M%s,-40 H160" % f(-150), stroke=HILITE, sw=5, opacity=0.18)
    return d


def result_losenge(scale, col):
    # The panel pins this image's pivot 185 units left of where the result text starts; the bar
    # runs from 120 units left of the pivot to 400 right, under the mark and the whole text.
    d = Doc(820, 120, 0, 0, scale)

    def bar():
        losenge(d, 680, 100, d.linear([(0, shade(col, 0.1)), (1, shade(col, -0.08))]))
        d.path("M-310,-34 H322", stroke=HILITE, sw=6, opacity=0.3)
    d.group("translate(60 0)", bar)
    return d


@drawing("blueLosenge")
def blue_losenge(scale):
    return result_losenge(scale, "#2F8FD8")


@drawing("RedLosenge")
def red_losenge(scale):
    return result_losenge(scale, "#D9334A")


def round_badge(d, r, col, stroke=OUTLINE):
    d.circle(3, 5, r, fill=OUTLINE, opacity=0.3)
    d.circle(0, 0, r, fill=d.lit(col), stroke=stroke, sw=6)
    d.highlight(-r * 0.35, -r * 0.45, r * 0.32, r * 0.14, rot=-25, opacity=0.5)


@drawing("iconTick")
def icon_tick(scale):
    d = Doc(100, 100, 0, 0, scale)
    round_badge(d, 42, GREEN)
    p = "M-20,2 L-6,17 L22,-15"
    d.path(p, stroke=OUTLINE, sw=20)
    d.path(p, stroke=HILITE, sw=11)
    return d


@drawing("iconCross")
def icon_cross(scale):
    d = Doc(100, 100, 0, 0, scale)
    round_badge(d, 42, RED)
    p = "M-16,-16 L16,16 M16,-16 L-16,16"
    d.path(p, stroke=OUTLINE, sw=20)
    d.path(p, stroke=HILITE, sw=11)
    return d


def arrow_right(d, cx, cy, s, fill=HILITE, sw=6):
    pts = [(cx - 30 * s, cy - 12 * s), (cx + 2 * s, cy - 12 * s), (cx + 2 * s, cy - 30 * s), (cx + 34 * s, cy),
           (cx + 2 * s, cy + 30 * s), (cx + 2 * s, cy + 12 * s), (cx - 30 * s, cy + 12 * s)]
    d.path(smooth_closed(_round_poly(pts, 4 * s), 0.4), fill=fill, stroke=OUTLINE, sw=sw)


@drawing("iconNextLevel")
def icon_next_level(scale):
    d = Doc(160, 160, 0, 0, scale)
    round_badge(d, 70, GREEN)
    arrow_right(d, 4, 0, 1.5)
    return d


@drawing("iconNextLevelLocked")
def icon_next_level_locked(scale):
    d = Doc(160, 160, 0, 0, scale)
    round_badge(d, 70, "#8D86A0")
    lock(d, 0, 0, 1.2, body="#D8D2E4")
    return d


@drawing("iconMenu")
def icon_menu(scale):
    # four level squares: "back to the level map"
    d = Doc(100, 100, 0, 0, scale)
    d.path(rounded_rect(-44, -44, 88, 88, 20), fill=d.lit(UI_BLUE), stroke=OUTLINE, sw=6)
    for gx in (-1, 1):
        for gy in (-1, 1):
            d.path(rounded_rect(gx * 15 - 11, gy * 15 - 11, 22, 22, 6), fill=HILITE, stroke=OUTLINE, sw=4)
    return d


@drawing("iconRestart")
def icon_restart(scale):
    d = Doc(120, 120, 0, 0, scale)
    round_badge(d, 52, "#FF9E3D")
    p = "M22,-16 A28,28 0 1 0 26,12"
    d.path(p, stroke=OUTLINE, sw=18)
    d.path(p, stroke=HILITE, sw=9)
    head = [(10, -30), (36, -24), (26, 0)]
    d.path(poly(head), fill=HILITE, stroke=OUTLINE, sw=5)
    return d


# --- sound and screen toggles -----------------------------------------------------------
def speaker(d, x, y, s, col=HILITE):
    pts = [(x - 22 * s, y - 10 * s), (x - 8 * s, y - 10 * s), (x + 8 * s, y - 26 * s), (x + 8 * s, y + 26 * s),
           (x - 8 * s, y + 10 * s), (x - 22 * s, y + 10 * s)]
    d.path(smooth_closed(_round_poly(pts, 3 * s), 0.4), fill=col, stroke=OUTLINE, sw=5 * s)
    for k, r in ((0, 16), (1, 28)):
        p = "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(x + (8 + r * 0.6) * s), f(y - r * 0.8 * s), f(r * s), f(r * s),
                                           f(x + (8 + r * 0.6) * s), f(y + r * 0.8 * s))
        d.path(p, stroke=OUTLINE, sw=11 * s)
        d.path(p, stroke=col, sw=5 * s)


def note(d, x, y, s, col=HILITE):
    d.path("M%s,%s V%s L%s,%s V%s" % (f(x - 8 * s), f(y + 18 * s), f(y - 26 * s), f(x + 22 * s), f(y - 32 * s),
                                      f(y + 12 * s)), stroke=OUTLINE, sw=12 * s)
    d.path("M%s,%s V%s L%s,%s V%s" % (f(x - 8 * s), f(y + 18 * s), f(y - 26 * s), f(x + 22 * s), f(y - 32 * s),
                                      f(y + 12 * s)), stroke=col, sw=5 * s)
    for cx, cy in ((x - 16 * s, y + 20 * s), (x + 14 * s, y + 14 * s)):
        d.ellipse(cx, cy, 11 * s, 9 * s, fill=col, stroke=OUTLINE, sw=5 * s, extra='transform="rotate(-20 %s %s)"'
                  % (f(cx), f(cy)))


@drawing("iconMusic")
def icon_music(scale):
    d = Doc(120, 120, 0, 0, scale)
    round_badge(d, 52, "#B466E8")
    note(d, -2, 2, 1.1)
    return d


@drawing("iconSfx")
def icon_sfx(scale):
    d = Doc(120, 120, 0, 0, scale)
    round_badge(d, 52, "#F25CA2")
    speaker(d, -8, 0, 1.0)
    return d


@drawing("iconFullscreen")
def icon_fullscreen(scale):
    d = Doc(120, 120, 0, 0, scale)
    round_badge(d, 52, "#3FB8AF")
    for sx in (-1, 1):
        for sy in (-1, 1):
            p = "M%s,%s L%s,%s L%s,%s" % (f(sx * 26), f(sy * 8), f(sx * 26), f(sy * 26), f(sx * 8), f(sy * 26))
            d.path(p, stroke=OUTLINE, sw=14)
            d.path(p, stroke=HILITE, sw=6)
    return d


@drawing("iconCog")
def icon_cog(scale):
    d = Doc(150, 150, 0, 0, scale)
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = 60 if (i // 3) % 2 == 0 else 46
        pts.append((math.cos(a) * r, math.sin(a) * r))
    d.path(smooth_closed(pts, 0.2), fill=d.lit("#8F83B8"), stroke=OUTLINE, sw=6)
    d.circle(0, 0, 20, fill=UI_DEEP, stroke=OUTLINE, sw=5)
    d.highlight(-22, -28, 16, 6, rot=-35, opacity=0.5)
    return d


# --- in-level HUD ------------------------------------------------------------------------
@drawing("starBlue")
def star_blue(scale):
    # the corner badge behind the counters: a fat soft star, large enough to run off the corner
    d = Doc(460, 460, 0, 0, scale)
    pts = star_points(0, 0, 215, 150, n=9, rot=-90)
    d.path(smooth_closed(pts, 0.55), fill=OUTLINE, opacity=0.3, extra='transform="translate(6 9)"')
    d.path(smooth_closed(pts, 0.55), fill=d.lit("#2E9BE6"), stroke=OUTLINE, sw=7)
    inner = star_points(0, 0, 180, 128, n=9, rot=-90)
    d.path(smooth_closed(inner, 0.55), fill="none", stroke=HILITE, sw=5, opacity=0.25)
    d.highlight(-60, -80, 60, 20, rot=-30, opacity=0.25)
    return d


@drawing("buttonBlobby")
def button_blobby(scale):
    d = Doc(300, 300, 0, 0, scale)
    pts = blob_points(0, 0, 130, 122, n=26, wobble=[(5, 0.04), (3, 0.03)])
    d.path(smooth_closed(pts), fill=OUTLINE, opacity=0.3, extra='transform="translate(5 8)"')
    d.path(smooth_closed(pts), fill=d.lit(PILL_PINK), stroke=OUTLINE, sw=7)
    d.highlight(-50, -60, 44, 16, rot=-35, opacity=0.45)
    d.circle(-85, -10, 6, fill=HILITE, opacity=0.4)
    return d


@drawing("iconFwd")
def icon_fwd(scale):
    d = Doc(130, 100, 0, 0, scale)
    for x in (-24, 18):
        pts = [(x - 26, -34), (x + 26, 0), (x - 26, 34)]
        d.path(smooth_closed(_round_poly(pts, 8), 0.4), fill=HILITE, stroke=OUTLINE, sw=7)
    return d


@drawing("iconPause")
def icon_pause(scale):
    d = Doc(100, 100, 0, 0, scale)
    for x in (-17, 17):
        d.path(rounded_rect(x - 11, -34, 22, 68, 8), fill=HILITE, stroke=OUTLINE, sw=7)
    return d


@drawing("iconPlay")
def icon_play(scale):
    d = Doc(100, 100, 0, 0, scale)
    pts = [(-24, -36), (34, 0), (-24, 36)]
    d.path(smooth_closed(_round_poly(pts, 9), 0.4), fill=HILITE, stroke=OUTLINE, sw=7)
    return d


@drawing("UI_ingame_timer_icon")
def timer_icon(scale):
    # kept narrow: the counters' badge puts it 30 units from the screen's left edge
    d = Doc(60, 70, 0, 0, scale)
    d.path(rounded_rect(-7, -32, 14, 10, 3), fill=GOLD, stroke=OUTLINE, sw=4)
    d.circle(0, 4, 25, fill=d.lit(HILITE), stroke=OUTLINE, sw=5)
    d.circle(0, 4, 18, fill="none", stroke="#D8CFE4", sw=2.5)
    d.path("M0,4 V-11 M0,4 L10,10", stroke=OUTLINE, sw=5)
    d.circle(0, 4, 3, fill=RED)
    return d


@drawing("UI_ingame_moves_icon")
def moves_icon(scale):
    # a gold arrow token, the piece the player moves
    d = Doc(70, 70, 0, 0, scale)
    d.circle(0, 0, 28, fill=d.lit(GOLD), stroke=OUTLINE, sw=5)
    d.circle(0, 0, 21, fill="none", stroke=shade(GOLD, 0.2), sw=2.5)
    pts = [(0, -17), (15, 2), (6, 2), (6, 15), (-6, 15), (-6, 2), (-15, 2)]
    d.path(poly(pts), fill=HILITE, stroke=OUTLINE, sw=3.5)
    return d


# --- device prompts ------------------------------------------------------------------------
def keycap(d, w, h=84):
    d.path(rounded_rect(-w / 2.0, -h / 2.0 + 8, w, h, 18), fill=shade(KEYCAP, -0.35), stroke=OUTLINE, sw=6)
    d.path(rounded_rect(-w / 2.0, -h / 2.0, w, h - 6, 18), fill=d.linear([(0, HILITE), (1, KEYCAP)]),
           stroke=OUTLINE, sw=6)


def key_label(d, text, size=44, dy=0):
    letters(d, text, size, 0, size * 0.36 - 4 + dy, UI_DEEP, stroke=None)


def key_arrow(d, rot, x=0.0, y=-4.0, s=1.0):
    pts = [(0, -20), (18, 2), (7, 2), (7, 18), (-7, 18), (-7, 2), (-18, 2)]
    pts = [(x + px * s, y + py * s) for px, py in pts]
    c = math.radians(rot)
    pts = [(x + (px - x) * math.cos(c) - (py - y) * math.sin(c), y + (px - x) * math.sin(c) + (py - y) *
            math.cos(c)) for px, py in pts]
    d.path(poly(pts), fill=UI_DEEP)


def joy_button(d, letter, col, r=42):
    d.circle(0, 6, r, fill=shade(col, -0.25), stroke=OUTLINE, sw=6)
    d.circle(0, 0, r, fill=d.lit(col), stroke=OUTLINE, sw=6)
    letters(d, letter, 46, 0, 16, HILITE, stroke=OUTLINE, sw=8)
    d.highlight(-16, -22, 13, 5, rot=-30, opacity=0.55)


def dpad(d, lit_dir=None, cx=0.0, cy=0.0, s=1.0):
    arm, half = 40 * s, 15 * s
    pts = [(-half, -arm), (half, -arm), (half, -half), (arm, -half), (arm, half), (half, half), (half, arm),
           (-half, arm), (-half, half), (-arm, half), (-arm, -half), (-half, -half)]
    pts = [(cx + x, cy + y) for x, y in pts]
    d.path(smooth_closed(_round_poly(pts, 5 * s), 0.4), fill=OUTLINE, extra='transform="translate(0 %s)"'
           % f(5 * s))
    d.path(smooth_closed(_round_poly(pts, 5 * s), 0.4), fill="#4F4766", stroke=OUTLINE, sw=5 * s)
    dirs = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
    for name, (dx, dy) in dirs.items():
        on = lit_dir == name or lit_dir == "all"
        x, y = cx + dx * 26 * s, cy + dy * 26 * s
        tri = [(x + dx * 8 * s + dy * 0, y + dy * 8 * s), (x - dx * 5 * s - dy * 9 * s, y - dy * 5 * s + dx * 9 * s),
               (x - dx * 5 * s + dy * 9 * s, y - dy * 5 * s - dx * 9 * s)]
        d.path(poly(tri), fill=GOLD if on else "#8C84A3")
    d.circle(cx, cy, 7 * s, fill="#3A334F")


def mouse(d, which=None, cx=0.0, cy=0.0):
    body = rounded_rect(cx - 30, cy - 44, 60, 88, 30)
    d.path(body, fill=d.lit(HILITE), stroke=OUTLINE, sw=6)
    for side in ("left", "right"):
        if which == side:
            x0 = cx - 30 if side == "left" else cx
            clip = d.clip(body)
            d.add('<g clip-path="%s">' % clip)
            d.path("M%s,%s H%s V%s H%s Z" % (f(x0), f(cy - 46), f(x0 + 30), f(cy - 6), f(x0)), fill=GOLD)
            d.add("</g>")
    d.path("M%s,%s V%s M%s,%s H%s" % (f(cx), f(cy - 44), f(cy - 6), f(cx - 30), f(cy - 6), f(cx + 30)),
           stroke=OUTLINE, sw=4)
    d.path(body, fill="none", stroke=OUTLINE, sw=6)


def motion_lines(d, x, y):
    for k, dy in enumerate((-18, 0, 18)):
        d.line(x - 10 - 8 * (k % 2), y + dy, x + 14, y + dy, stroke=OUTLINE, sw=12)
        d.line(x - 10 - 8 * (k % 2), y + dy, x + 14, y + dy, stroke=HILITE, sw=5)


@drawing("button_a")
def button_a(scale):
    d = Doc(100, 100, 0, 0, scale)
    joy_button(d, "A", GREEN)
    return d


@drawing("button_b")
def button_b(scale):
    d = Doc(100, 100, 0, 0, scale)
    joy_button(d, "B", RED)
    return d


@drawing("button_start")
def button_start(scale):
    d = Doc(150, 90, 0, 0, scale)
    d.path(rounded_rect(-62, -26, 124, 60, 30), fill="#3A334F", stroke=OUTLINE, sw=6)
    d.path(rounded_rect(-62, -32, 124, 60, 30), fill=d.lit("#6C6388"), stroke=OUTLINE, sw=6)
    for y in (-14, -2, 10):
        d.line(-20, y, 20, y, stroke=HILITE, sw=6)
    return d


def key_image(scale, label=None, w=96, arrow=None, size=44):
    d = Doc(w + 14, 104, 0, 0, scale)
    keycap(d, w)
    if arrow is not None:
        key_arrow(d, arrow)
    elif label:
        key_label(d, label, size)
    return d


@drawing("key_space")
def key_space(scale):
    d = Doc(214, 104, 0, 0, scale)
    keycap(d, 200)
    d.path("M-50,-12 V6 H50 V-12", stroke=UI_DEEP, sw=8)
    return d


@drawing("key_z")
def key_z(scale):
    # a wide prompt: the game shifts it like the other wide ones
    d = Doc(214, 104, 0, 0, scale)
    keycap(d, 96)
    key_label(d, "Z", 48)
    return _shift(d, 50)


def _shift(d, dx):
    """Move everything drawn by dx (wide prompts are placed 50 du left of the narrow ones)."""
    d.items = ['<g transform="translate(%s 0)">%s</g>' % (f(dx), "".join(d.items))]
    return d


@drawing("key_z_narrow")
def key_z_narrow(scale):
    return key_image(scale, "Z", 96, size=48)


@drawing("key_escape")
def key_escape(scale):
    return key_image(scale, "Esc", 120, size=38)


for _name, _rot in (("key_up", 0), ("key_right", 90), ("key_down", 180), ("key_left", 270)):
    DRAW[_name] = (lambda r: lambda scale: key_image(scale, arrow=r))(_rot)

for _dir in ("up", "down", "left", "right"):
    def _dp(scale, _d=_dir):
        d = Doc(110, 110, 0, 0, scale)
        dpad(d, _d)
        return d
    DRAW["dpad_" + _dir] = _dp


@drawing("key_drag")
def key_drag(scale):
    # arrow keys to move, space to put down
    d = Doc(214, 104, 0, 0, scale)
    for x, y, r in ((-42, -24, 0), (-42, 24, 180), (-87, 24, 270), (3, 24, 90)):
        d.group("translate(%s %s) scale(0.46)" % (f(x), f(y)), lambda r=r: (keycap(d, 96), key_arrow(d, r, s=1.3)))
    d.group("translate(70 4) scale(0.55)", lambda: (keycap(d, 130), d.path("M-30,-12 V6 H30 V-12", stroke=UI_DEEP,
                                                                            sw=9)))
    return d


@drawing("dpad_drag")
def dpad_drag(scale):
    d = Doc(214, 104, 0, 0, scale)
    dpad(d, "all", cx=-45, cy=0, s=1.0)
    d.group("translate(52 2) scale(0.8)", lambda: joy_button(d, "A", GREEN))
    return d


@drawing("mouse_left_click")
def mouse_left_click(scale):
    d = Doc(100, 110, 0, 0, scale)
    mouse(d, "left")
    return d


@drawing("mouse_right_click")
def mouse_right_click(scale):
    d = Doc(100, 110, 0, 0, scale)
    mouse(d, "right")
    return d


@drawing("mouse_drag")
def mouse_drag(scale):
    d = Doc(214, 110, 0, 0, scale)
    motion_lines(d, -40, 0)
    mouse(d, "left", cx=20)
    return d


@drawing("wait")
def wait(scale):
    # an hourglass: just watch
    d = Doc(100, 110, 0, 0, scale)
    d.path(rounded_rect(-32, -48, 64, 12, 5), fill=d.lit("#B77A45"), stroke=OUTLINE, sw=5)
    d.path(rounded_rect(-32, 36, 64, 12, 5), fill=d.lit("#B77A45"), stroke=OUTLINE, sw=5)
    glass = "M-24,-36 C-24,-8 -6,-6 -6,0 C-6,6 -24,8 -24,36 H24 C24,8 6,6 6,0 C6,-6 24,-8 24,-36 Z"
    d.path(glass, fill="#DDF6FA", stroke=OUTLINE, sw=5)
    d.path("M-16,-24 H16 C12,-12 4,-8 0,-4 C-4,-8 -12,-12 -16,-24 Z", fill=GOLD)
    d.path("M-18,34 C-14,24 -4,18 0,16 C4,18 14,24 18,34 Z", fill=GOLD)
    d.line(0, -2, 0, 16, stroke=GOLD, sw=3)
    d.highlight(-12, -20, 4, 10, rot=0, opacity=0.6)
    return d


PROMPTS = ["button_a", "button_b", "button_start", "key_space", "key_z", "key_escape", "key_up", "key_down",
           "key_left", "key_right", "dpad_up", "dpad_down", "dpad_left", "dpad_right", "key_drag", "dpad_drag",
           "mouse_left_click", "mouse_right_click", "mouse_drag", "wait"]

_ = GLUB
