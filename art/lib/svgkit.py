"""Small SVG toolkit shared by every drawing script.

Coordinates are design units (du) with y down. Every document is centred on
its pivot: the point the game places the tile at (the centre of the
untrimmed frame). Pixel size = design size x the sheet's art scale.
"""
import colorsys
import math

# --- house style -----------------------------------------------------------
WINDOW_RED = "#CC0B19"     # the window colour everything is drawn against
OUTLINE = "#2B0A1C"        # dark plum, never pure black
OUTLINE_W = 6.0            # du: main silhouettes
DETAIL_W = 4.0             # du: inner details (mouths, eyelids, seams)
HILITE = "#FFFFFF"
SHADOW = "#1A0410"         # ground shadows, at low opacity

# Main palette (see art/README.md).
GLUB = "#3CCFC4"           # the hero: aqua blob
GLUB_DARK = "#1E8E96"
BLUSH = "#FF7FA8"
GOLD = "#FFC531"           # movable arrows: glossy gold tokens
STONE = "#7D86A6"          # fixed arrows: slate plates set in the ground
PILL_PINK = "#FF4FA0"      # speed-up pill
PILL_CREAM = "#FFF4E0"
MONSTER_PURPLE = "#8B5BD6"
MONSTER_ORANGE = "#FF8A3D"
TENTACLE = "#B23C8F"
TENTACLE_BELLY = "#F4A6CF"
PORTAL = "#5A6CFF"
SWITCH_YELLOW = "#FFE04A"
MOUTH_THROAT = "#3A0515"
TOOTH = "#FFF8EC"
TONGUE = "#F2577A"


def clamp01(v):
    return max(0.0, min(1.0, v))


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02X%02X%02X" % tuple(int(round(clamp01(c) * 255)) for c in (r, g, b))


def shade(h, light=0.0, sat=0.0):
    """Lighten (light > 0) or darken (light < 0) a colour in HLS space."""
    r, g, b = hex_rgb(h)
    hh, ll, ss = colorsys.rgb_to_hls(r, g, b)
    ll = clamp01(ll + light)
    ss = clamp01(ss + sat)
    return rgb_hex(*colorsys.hls_to_rgb(hh, ll, ss))


def mix(a, b, t):
    ra, ga, ba = hex_rgb(a)
    rb, gb, bb = hex_rgb(b)
    return rgb_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def f(v):
    """Compact, locale-free number text (3 decimals)."""
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# --- paths -----------------------------------------------------------------
def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom spline through points, as cubic Bezier path data."""
    n = len(points)
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0 * tension, p1[1] + (p2[1] - p0[1]) / 6.0 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0 * tension, p2[1] - (p3[1] - p1[1]) / 6.0 * tension)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    d.append("Z")
    return " ".join(d)


def smooth_open(points, tension=1.0):
    n = len(points)
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0 * tension, p1[1] + (p2[1] - p0[1]) / 6.0 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0 * tension, p2[1] - (p3[1] - p1[1]) / 6.0 * tension)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return " ".join(d)


def poly(points, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


def blob_points(cx, cy, rx, ry, n=24, wobble=(), phase=0.0, squash=1.0, flat_bottom=0.0):
    """Points of a squishy ellipse. wobble: [(harmonic, amplitude)]. flat_bottom
    flattens the lower part toward cy + ry (0..1) so the blob sits on the ground."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.0
        for harm, amp in wobble:
            k += amp * math.sin(harm * a + phase)
        x = cx + math.cos(a) * rx * k / math.sqrt(squash)
        y = cy + math.sin(a) * ry * k * squash
        if flat_bottom and math.sin(a) > 0:
            base = cy + ry * squash
            y = y + (base - y) * flat_bottom * math.sin(a) ** 2
        pts.append((x, y))
    return pts


def rounded_rect(x, y, w, h, r):
    return ('M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s '
            'A%s,%s 0 0 1 %s,%s Z') % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def arrow_left_points(length, shaft_w, head_w, head_len):
    """Arrow pointing left, centred on (0, 0)."""
    x0 = -length / 2.0
    x1 = x0 + head_len
    x2 = length / 2.0
    return [(x0, 0), (x1, -head_w / 2), (x1, -shaft_w / 2), (x2, -shaft_w / 2),
            (x2, shaft_w / 2), (x1, shaft_w / 2), (x1, head_w / 2)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotate_pts(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def heart_path(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(cx), f(cy + s * 0.9),
        f(cx - s * 1.4), f(cy + s * 0.1), f(cx - s * 0.9), f(cy - s * 1.1), f(cx), f(cy - s * 0.45),
        f(cx + s * 0.9), f(cy - s * 1.1), f(cx + s * 1.4), f(cy + s * 0.1), f(cx), f(cy + s * 0.9)))


def ease_in_out(t):
    return 0.5 - 0.5 * math.cos(math.pi * clamp01(t))


def ease_out_back(t, s=1.70158):
    t = clamp01(t) - 1
    return t * t * ((s + 1) * t + s) + 1


def lerp(a, b, t):
    return a + (b - a) * t


# --- documents -------------------------------------------------------------
class Doc:
    """One SVG image. (w, h) is the canvas in du; (px, py) the pivot in the
    drawing's own coordinates, which sits at the canvas centre."""

    def __init__(self, w, h, px=0.0, py=0.0, scale=0.66):
        self.w, self.h = w, h
        self.px, self.py = px, py
        self.scale = scale
        self.defs = []
        self.items = []
        self._n = 0

    @property
    def size_px(self):
        return int(round(self.w * self.scale)), int(round(self.h * self.scale))

    def uid(self, stem):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def add(self, s):
        self.items.append(s)
        return self

    def group(self, transform, inner):
        """Wrap the items added by inner() in a transformed group."""
        start = len(self.items)
        inner()
        body = self.items[start:]
        del self.items[start:]
        self.items.append('<g transform="%s">%s</g>' % (transform, "".join(body)))

    def radial(self, stops, fx=0.35, fy=0.3, r=0.75, cx=None, cy=None):
        gid = self.uid("r")
        cx = fx if cx is None else cx
        cy = fy if cy is None else cy
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" fx="%s" fy="%s" r="%s">%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(fx), f(fy), f(r), st))
        return "url(#%s)" % gid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("l")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def lit(self, base, amount=1.0):
        """The house lighting: light from the top left, darker bottom right."""
        return self.radial([(0.0, shade(base, 0.22 * amount)), (0.55, base),
                            (1.0, shade(base, -0.16 * amount))], fx=0.32, fy=0.26, r=0.85, cx=0.4, cy=0.35)

    def blur(self, sd):
        fid = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))
        return "url(#%s)" % fid

    def clip(self, path_d, transform=None):
        cid = self.uid("c")
        t = (' transform="%s"' % transform) if transform else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, path_d, t))
        return "url(#%s)" % cid

    # drawing shortcuts
    def path(self, d, fill="none", stroke=None, sw=None, opacity=None, extra=""):
        a = ['d="%s"' % d, 'fill="%s"' % fill]
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (stroke, f(sw if sw is not None else OUTLINE_W)))
        if opacity is not None and opacity < 1:
            a.append('opacity="%s"' % f(opacity))
        if extra:
            a.append(extra)
        return self.add("<path %s/>" % " ".join(a))

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=None, opacity=None, extra=""):
        a = ['cx="%s" cy="%s" rx="%s" ry="%s"' % (f(cx), f(cy), f(max(rx, 0.01)), f(max(ry, 0.01))),
             'fill="%s"' % fill]
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, f(sw if sw is not None else OUTLINE_W)))
        if opacity is not None and opacity < 1:
            a.append('opacity="%s"' % f(opacity))
        if extra:
            a.append(extra)
        return self.add("<ellipse %s/>" % " ".join(a))

    def circle(self, cx, cy, r, **kw):
        return self.ellipse(cx, cy, r, r, **kw)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=DETAIL_W, opacity=None):
        o = (' opacity="%s"' % f(opacity)) if opacity is not None and opacity < 1 else ""
        return self.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" fill="none"%s/>'
                        % (f(x1), f(y1), f(x2), f(y2), stroke, f(sw), o))

    def text(self, x, y, s, size, fill, family="URW Gothic", weight="bold", anchor="middle", extra=""):
        return self.add('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
                        'text-anchor="%s" fill="%s" %s>%s</text>' % (f(x), f(y), family, weight, f(size),
                                                                      anchor, fill, extra, s))

    def highlight(self, cx, cy, rx, ry, rot=-30, opacity=0.55):
        return self.ellipse(0, 0, rx, ry, fill=HILITE, opacity=opacity,
                            extra='transform="translate(%s %s) rotate(%s)"' % (f(cx), f(cy), f(rot)))

    def ground_shadow(self, cx, cy, rx, ry, opacity=0.28):
        return self.ellipse(cx, cy, rx, ry, fill=SHADOW, opacity=opacity)

    def svg(self):
        pw, ph = self.size_px
        vx = self.px - self.w / 2.0
        vy = self.py - self.h / 2.0
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
                '<defs>%s</defs>%s</svg>\n' % (pw, ph, f(vx), f(vy), f(self.w), f(self.h),
                                              "".join(self.defs), "".join(self.items)))


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1.0))
        else:
            out.append(s)
    return out


class Image:
    """One named image of a sheet, with its SVG text."""

    def __init__(self, name, doc, trim=True):
        self.name = name
        self.svg = doc.svg()
        self.size = doc.size_px
        self.trim = trim


def frame_name(anim, i):
    """Frame naming rule: anim + 4-digit index; "_" is added unless the
    animation name already ends with "_"."""
    sep = "" if anim.endswith("_") else "_"
    return "%s%s%04d" % (anim, sep, i)
