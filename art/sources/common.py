"""Drawing helpers shared by several pieces (tentacles, sparkles, the glub)."""
import math

from lib.svgkit import (DETAIL_W, GLUB, HILITE, OUTLINE, OUTLINE_W, blob_points, f, shade,
                        smooth_closed, smooth_open, star_points)


def ribbon(centre, widths):
    """Closed outline around a centre line with a width per point (round tip)."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        x0, y0 = centre[max(i - 1, 0)]
        x1, y1 = centre[min(i + 1, n - 1)]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = widths[i] / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    # round the tip with one extra point beyond the end
    xe, ye = centre[-1]
    xp, yp = centre[-2]
    dx, dy = xe - xp, ye - yp
    ln = math.hypot(dx, dy) or 1.0
    tip = (xe + dx / ln * widths[-1] * 0.5, ye + dy / ln * widths[-1] * 0.5)
    return left + [tip] + right[::-1]


def tentacle_line(bx, by, height, sway, phase, curl=0.0, n=12, lean=0.0):
    """Centre line of a tentacle rising from (bx, by): its direction bends by
    lean + a travelling sway (radians) and curls into a hook near the tip."""
    pts = [(bx, by)]
    x, y = bx, by
    ds = height / (n - 1.0)
    for i in range(1, n):
        s = i / (n - 1.0)
        th = lean + sway * math.sin(phase + s * 2.4) * s + curl * s ** 2.6
        x += math.sin(th) * ds
        y -= math.cos(th) * ds
        pts.append((x, y))
    return pts


def draw_tentacle(d, line, base_w, tip_w, color, belly=None, suckers=True, outline=True):
    n = len(line)
    widths = [base_w + (tip_w - base_w) * (i / (n - 1.0)) ** 0.9 for i in range(n)]
    pts = ribbon(line, widths)
    d.path(smooth_closed(pts, 0.8), fill=d.lit(color), stroke=OUTLINE if outline else None, sw=OUTLINE_W)
    if belly:
        # lighter underside stripe along one side
        inner = [(x + widths[i] * 0.18, y) for i, (x, y) in enumerate(line[:-1])]
        d.path(smooth_open(inner), stroke=belly, sw=max(base_w * 0.28, 3), opacity=0.9)
    if suckers:
        for i in range(1, n - 2):
            x, y = line[i]
            r = widths[i] * 0.13
            d.circle(x + widths[i] * 0.2, y, r, fill=shade(color, 0.3), stroke=shade(color, -0.25), sw=1.6)
    # soft highlight down the left of the tentacle
    hl = [(x - widths[i] * 0.22, y) for i, (x, y) in enumerate(line[:-2])]
    if len(hl) >= 2:
        d.path(smooth_open(hl[1:]), stroke=HILITE, sw=max(base_w * 0.12, 2), opacity=0.35)


def sparkle(d, x, y, r, color="#FFFFFF", opacity=1.0, rot=0.0):
    """Four-point twinkle star."""
    if r <= 0.3:
        return
    pts = star_points(x, y, r, r * 0.28, n=4, rot=rot - 90)
    d.path(smooth_closed(pts, 0.35), fill=color, opacity=opacity)


def glub_body(d, cx, base_y, w, h, color=GLUB, squash=1.0, phase=0.0, wobble=0.03, hilite=True):
    """The glub's body: a soft drop sitting on base_y. Returns the body centre."""
    hh = h * squash
    ww = w / math.sqrt(squash)
    cy = base_y - hh / 2.0
    pts = blob_points(cx, cy, ww / 2.0, hh / 2.0, n=28,
                      wobble=[(3, wobble * 0.6), (2, wobble * 0.4)], phase=phase, flat_bottom=0.55)
    # a little narrower at the top than at the bottom: a soft drop sitting down
    shaped = []
    for x, y in pts:
        t = min(1.0, max(0.0, (y - (cy - hh / 2.0)) / hh))   # 0 top .. 1 bottom
        k = 0.88 + 0.2 * t
        shaped.append((cx + (x - cx) * k, y))
    d.path(smooth_closed(shaped), fill=d.lit(color), stroke=OUTLINE, sw=OUTLINE_W)
    if hilite:
        d.highlight(cx - ww * 0.22, cy - hh * 0.26, ww * 0.13, hh * 0.08, rot=-35, opacity=0.6)
        d.circle(cx - ww * 0.34, cy - hh * 0.05, ww * 0.03, fill=HILITE, opacity=0.5)
        # rim light on the lower right
        arc = [(cx + math.cos(a) * ww * 0.40, cy + math.sin(a) * hh * 0.38) for a in
               [math.radians(t) for t in range(10, 70, 10)]]
        d.path(smooth_open(arc), stroke=shade(color, 0.18), sw=DETAIL_W, opacity=0.8)
    return cx, cy


def dust_puff(d, cx, cy, t, spread=60, color="#FFF1E0"):
    """A puff of dust at time t in 0..1 (grows and fades)."""
    if t <= 0 or t >= 1:
        return
    for i, (ox, sz) in enumerate([(-1.0, 1.0), (-0.5, 0.8), (0.5, 0.8), (1.0, 1.0)]):
        r = (8 + 10 * t) * sz
        x = cx + ox * spread * (0.4 + 0.6 * t)
        y = cy - 6 * t * (1.5 - abs(ox))
        d.circle(x, y, r, fill=color, opacity=0.75 * (1 - t))


def fmt(v):
    return f(v)
