"""Painting an image from its name and size alone, for skeleton regions and requests: a
motif is chosen by a word in the name (glub, mouth, tentacle, heart, curtain, panel,
button, arrow, star, pip, ...) and drawn to fill the requested box."""
import math
import zlib

from lib.svgkit import (BLUSH, DETAIL_W, GLUB, GOLD, HILITE, MONSTER_PURPLE, MOUTH_THROAT, OUTLINE, PILL_PINK,
                        TENTACLE, TENTACLE_BELLY, TONGUE, TOOTH, WINDOW_RED, blob_points, f, heart_path,
                        rounded_rect, shade, smooth_closed, star_points)
from sources import babies, uikit
from sources.common import draw_tentacle, glub_body, sparkle, tentacle_line

PALETTE = [uikit.UI_BLUE, "#8B5BD6", PILL_PINK, GLUB, GOLD, "#FF8A3D", "#5BD35B"]
PANEL = "#5B2E7E"


def colour_of(name, default=None):
    low = name.lower()
    for key, col in (("red", "#E0394E"), ("blue", "#2E9BE6"), ("green", "#5BD35B"), ("orange", "#FF8A3D"),
                     ("pink", PILL_PINK), ("purple", MONSTER_PURPLE), ("yellow", GOLD), ("gold", GOLD),
                     ("black", uikit.UI_DEEP), ("dark", uikit.UI_DEEP), ("white", "#F4EEF6"), ("aqua", GLUB),
                     ("play", "#5BD35B"), ("quit", "#E0394E")):
        if key in low:
            return col
    if default:
        return default
    return PALETTE[zlib.crc32(name.encode()) % len(PALETTE)]


# --- motifs, each drawn in its own reference box, centred on (0, 0) --------------------------
def panel(d, w, h, col=PANEL, r=None, sw=8):
    r = min(w, h) * 0.22 if r is None else min(r, min(w, h) / 2 - sw)
    m = sw
    d.path(rounded_rect(-w / 2 + m + 4, -h / 2 + m + 8, w - 2 * m - 4, h - 2 * m - 8, r), fill=OUTLINE, opacity=0.3)
    d.path(rounded_rect(-w / 2 + m, -h / 2 + m, w - 2 * m - 4, h - 2 * m - 8, r), fill=d.lit(col, 0.6),
           stroke=OUTLINE, sw=sw)
    inner = min(w, h) * 0.06
    if w > 80 and h > 80:
        d.path(rounded_rect(-w / 2 + m + inner, -h / 2 + m + inner, w - 2 * m - 4 - 2 * inner,
                            h - 2 * m - 8 - 2 * inner, max(r - inner, 4)), fill="none", stroke=HILITE, sw=3,
               opacity=0.2)
    d.highlight(-w * 0.25, -h / 2 + m + max(h * 0.08, 6), w * 0.16, max(h * 0.04, 3), rot=-3, opacity=0.25)


def blob(d, w, h, col, seed=0):
    pts = blob_points(0, 0, w / 2 - 10, h / 2 - 12, n=26, wobble=[(5, 0.04), (3, 0.03)], phase=seed)
    d.path(smooth_closed(pts), fill=d.lit(col), stroke=OUTLINE, sw=max(4, min(w, h) * 0.02))
    d.highlight(-w * 0.2, -h * 0.25, w * 0.14, h * 0.06, rot=-30, opacity=0.35)


def curtain(d, w, h, seed):
    """A loading-curtain piece: a big soft blob in the window red with the backdrop's bubbles."""
    col = shade(WINDOW_RED, 0.02)
    pts = blob_points(0, 0, w / 2 - 6, h / 2 - 6, n=30, wobble=[(5, 0.025), (7, 0.015)], phase=seed)
    d.path(smooth_closed(pts), fill=d.lit(col, 0.5), stroke=shade(col, -0.12), sw=max(6, min(w, h) * 0.012))
    rnd = zlib.crc32(str(seed).encode())
    for k in range(9):
        rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
        a = (rnd % 628) / 100.0
        rr = ((rnd >> 10) % 60) / 100.0
        x, y = math.cos(a) * rr * w / 2, math.sin(a) * rr * h / 2
        r = min(w, h) * (0.03 + ((rnd >> 4) % 5) / 100.0)
        d.circle(x, y, r, fill=HILITE, opacity=0.07)


def arrow_button(d, w, h, col, left):
    r = min(w, h) / 2 - 8
    d.circle(3, 5, r, fill=OUTLINE, opacity=0.3)
    d.circle(0, 0, r, fill=d.lit(col), stroke=OUTLINE, sw=max(4, r * 0.12))
    s = r / 45.0
    d.add('<g transform="scale(%s 1)">' % ("-1" if left else "1"))
    uikit.arrow_right(d, 3 * s, 0, s, sw=max(3, 6 * s))
    d.add("</g>")
    d.highlight(-r * 0.35, -r * 0.5, r * 0.3, r * 0.12, rot=-25, opacity=0.4)


def pip(d, w, h, col):
    r = min(w, h) / 2 - 4
    d.circle(0, 0, r, fill=d.lit(col), stroke=OUTLINE, sw=max(3, r * 0.15))
    d.highlight(-r * 0.3, -r * 0.35, r * 0.3, r * 0.14, rot=-30, opacity=0.6)


def ring(d, w, h, col):
    r = min(w, h) / 2 - 6
    d.circle(0, 0, r, fill="none", stroke=OUTLINE, sw=max(6, r * 0.2))
    d.circle(0, 0, r, fill="none", stroke=col, sw=max(3, r * 0.1))


def glub(d, w, h, mood):
    """The hero, standing, in a cut-scene mood: happy, scared, sad or love."""
    s = min(w / 160.0, h / 170.0)
    d.add('<g transform="scale(%s)">' % f(s))
    cx, cy = glub_body(d, 0, 76, 140, 140, phase=0.5)
    ey = cy - 12
    for sx in (-1, 1):
        x = sx * 26
        if mood == "love":
            d.path(heart_path(x, ey, 12), fill="#FF4F7A", stroke=OUTLINE, sw=3)
        elif mood == "sad":
            d.path("M%s,%s q13,-8 26,0" % (f(x - 13), f(ey + 2)), stroke=OUTLINE, sw=DETAIL_W + 1)
            d.ellipse(x + sx * 4, ey + 16, 4, 7, fill="#9FE6FF", stroke=OUTLINE, sw=2)
        else:
            big = 1.25 if mood == "scared" else 1.0
            d.ellipse(x, ey, 15 * big, 19 * big, fill="#FFFFFF", stroke=OUTLINE, sw=DETAIL_W)
            d.ellipse(x + 2, ey + 2, 6 if mood == "scared" else 9, 8 if mood == "scared" else 12, fill=OUTLINE)
            d.circle(x - 1, ey - 4, 3.5, fill=HILITE)
        d.ellipse(sx * 48, ey + 22, 11, 7, fill=BLUSH, opacity=0.85)
    my = ey + 30
    if mood == "scared":
        d.ellipse(0, my + 6, 13, 17, fill="#7A1236", stroke=OUTLINE, sw=DETAIL_W)
        for sx in (-1, 1):
            d.path("M%s,%s q%s,-10 %s,-20" % (f(sx * 72), f(cy - 40), f(sx * 8), f(sx * 2)), stroke="#9FE6FF",
                   sw=5)
    elif mood == "sad":
        d.path("M-14,%s q14,-10 28,0" % f(my + 6), stroke=OUTLINE, sw=DETAIL_W + 1)
    else:
        d.path("M-18,%s C-8,%s 8,%s 18,%s C16,%s -16,%s -18,%s Z" % (
            f(my - 2), f(my + 1), f(my + 1), f(my - 2), f(my + 20), f(my + 20), f(my - 2)), fill="#7A1236",
            stroke=OUTLINE, sw=DETAIL_W)
    d.add("</g>")


def jaw(d, w, h, lower):
    """Half of a giant mouth that swallows the glub: lip, gum and teeth, opening towards
    the other half (upper jaw opens down, lower jaw opens up)."""
    k = -1 if lower else 1       # direction the teeth point
    lip = "#C23A8C"
    hw, hh = w / 2 - 8, h / 2 - 8
    edge = hh * 0.35 * k         # where the gum line runs
    back = -hh * k
    body = "M%s,%s Q0,%s %s,%s L%s,%s Q0,%s %s,%s Z" % (
        f(-hw), f(edge), f(edge + 0.5 * hh * k), f(hw), f(edge), f(hw * 0.9), f(back), f(back - 0.2 * hh * k),
        f(-hw * 0.9), f(back))
    d.path(body, fill=d.lit(lip), stroke=OUTLINE, sw=8)
    gum = "M%s,%s Q0,%s %s,%s" % (f(-hw * 0.9), f(edge), f(edge + 0.45 * hh * k), f(hw * 0.9), f(edge))
    d.path(gum, stroke=shade(lip, 0.18), sw=10, opacity=0.8)
    n = 7
    for i in range(n):
        x = -hw * 0.75 + (1.5 * hw * i) / (n - 1)
        base = edge + 0.5 * hh * k * (1 - (x / hw) ** 2) * 0.9
        tw = hw * 0.09
        tip = base + hh * 0.45 * k * (0.8 if i % 2 else 1.0)
        d.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - tw), f(base), f(x - tw * 0.6), f(tip), f(x), f(tip),
                                                      f(x + tw * 0.6), f(tip), f(x + tw), f(base)),
               fill=TOOTH, stroke=OUTLINE, sw=5)
    if lower:
        d.ellipse(0, -hh * 0.05, hw * 0.35, hh * 0.22, fill=TONGUE, stroke=OUTLINE, sw=5)
    d.highlight(-hw * 0.5, back * 0.55, hw * 0.18, hh * 0.07, rot=-5, opacity=0.35)
    _ = MOUTH_THROAT


def throat(d, w, h):
    pts = blob_points(0, 0, w / 2 - 8, h / 2 - 8, n=24, wobble=[(4, 0.03)])
    d.path(smooth_closed(pts), fill=d.radial([(0, "#12020A"), (0.7, MOUTH_THROAT), (1, "#6A1030")], fx=0.5, fy=0.5,
                                             cx=0.5, cy=0.5, r=0.6), stroke=OUTLINE, sw=8)


def tentacle(d, w, h, seed):
    """A tall tentacle rising from the bottom of its box, curling at the tip."""
    base_w = min(w * 0.4, h * 0.16)
    line = tentacle_line(0, h / 2 - 10, h - 40 - base_w, 0.18, seed, curl=0.5, n=14, lean=-0.12)
    lo = min(x for x, _ in line)
    hi = max(x for x, _ in line)
    line = [(x - (lo + hi) / 2, y) for x, y in line]
    draw_tentacle(d, line, base_w, max(base_w * 0.22, 6), TENTACLE, belly=TENTACLE_BELLY)


def heart(d, w, h):
    s = min(w, h) * 0.42
    d.path(heart_path(0, -s * 0.05, s), fill=d.lit("#FF4F7A"), stroke=OUTLINE, sw=max(4, s * 0.1))
    d.highlight(-s * 0.5, -s * 0.45, s * 0.25, s * 0.1, rot=-35, opacity=0.55)


def shadow(d, w, h):
    d.ellipse(0, 0, w / 2 - 4, h / 2 - 4, fill="#1A0410", opacity=0.3)


def nest(d, w, h):
    col = "#B77A45"
    d.path(smooth_closed(blob_points(0, 0, w / 2 - 8, h / 2 - 8, n=20, wobble=[(7, 0.03)])), fill=d.lit(col),
           stroke=OUTLINE, sw=6)
    for k in range(-4, 5):
        d.path("M%s,%s q%s,-%s %s,0" % (f(k * w / 10 - w / 20), f(h * 0.1), f(w / 20), f(h * 0.08), f(w / 10)),
               stroke=shade(col, -0.2), sw=3)


def motif(d, name, w, h):
    low = name.lower()
    col = colour_of(name)
    seed = (zlib.crc32(name.encode()) % 100) / 10.0
    def has(*words):
        return any(wd in low for wd in words)
    if has("baby"):
        b = babies.baby(1.0, "girl" in low)
        s = min(w / 150.0, h / 170.0)
        d.add('<g transform="scale(%s)">%s</g>' % (f(s), "".join(b.items)))
        d.defs.extend(b.defs)
    elif has("glub", "hero", "character"):
        mood = "scared" if has("scared", "fear", "fall", "grab", "death", "dead") else \
            "sad" if has("sad", "cry") else "love" if has("love", "heart") else "happy"
        glub(d, w, h, mood)
    elif has("jaw", "teeth", "lip") or (has("mouth") and has("top", "upper", "bottom", "lower")):
        jaw(d, w, h, lower=has("bottom", "lower"))
    elif has("throat", "mouth", "hole"):
        throat(d, w, h)
    elif has("tentacle"):
        tentacle(d, w, h, seed)
    elif has("heart", "love"):
        heart(d, w, h)
    elif has("shadow"):
        shadow(d, w, h)
    elif has("nest"):
        nest(d, w, h)
    elif has("sparkle", "twinkle", "glint"):
        sparkle(d, 0, 0, min(w, h) * 0.45, color="#FFF6C8")
    elif has("curtain", "transition", "cover"):
        curtain(d, w, h, seed)
    elif has("cloud", "blob", "bubble"):
        blob(d, w, h, colour_of(name, default=shade(WINDOW_RED, 0.06)), seed)
    elif has("star") and abs(w - h) < max(w, h) * 0.3:
        r = min(w, h) * 0.45
        uikit.star_shape(d, 0, r * 0.06, r, d.lit(uikit.STAR), sw=max(3, r * 0.12))
    elif has("lock"):
        uikit.lock(d, 0, min(w, h) * 0.08, min(w, h) / 100.0)
    elif has("arrow", "next", "back", "prev") and abs(w - h) < max(w, h) * 0.4:
        arrow_button(d, w, h, col, left=has("back", "prev", "left"))
    elif has("ring", "circle", "halo"):
        ring(d, w, h, col)
    elif has("pip", "dot", "circle"):
        pip(d, w, h, col)
    elif has("button", "losenge", "lozenge", "pill", "label"):
        panel(d, w, h, col, r=min(w, h) / 2, sw=max(4, min(w, h) * 0.05))
    else:
        panel(d, w, h, PANEL if max(w, h) > 400 else col, sw=max(4, min(8, min(w, h) * 0.06)))
    _ = (star_points, GOLD)


def paint(d, name, w, h):
    motif(d, name, w, h)
