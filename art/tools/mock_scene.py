"""A mock level put together from the built sheets, the way the level views
place their tiles, to judge the art in context. Writes art/preview/level_mock.png.
Positions in design units, drawn at the level art scale (0.66)."""
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
S = 0.66
W, H = 2048, 1536
CELL = 150


class Sheet:
    def __init__(self, name):
        base = os.path.join(ROOT, "assets", "spritesheets", name)
        img = Image.open(base + ".png").convert("RGBA")
        self.subs = {}
        for st in ET.parse(base + ".xml").getroot():
            a = st.attrib
            x, y, w, h = (int(a[k]) for k in ("x", "y", "width", "height"))
            if "frameX" in a:
                cx = int(a["frameX"]) + int(a["frameWidth"]) / 2.0
                cy = int(a["frameY"]) + int(a["frameHeight"]) / 2.0
            else:
                cx, cy = w / 2.0, h / 2.0
            self.subs[a["name"]] = (img.crop((x, y, x + w, y + h)), cx, cy)

    def first(self, prefix):
        return sorted(n for n in self.subs if n.startswith(prefix))[0]


def put(canvas, sheet, name, x, y, sx=1.0, sy=1.0, rot=0.0, size_scale=1.0, alpha=1.0):
    """Draw image name with its centre at design point (x, y)."""
    if name not in sheet.subs:
        name = sheet.first(name)
    im, cx, cy = sheet.subs[name]
    k = size_scale
    if sx != 1.0 or sy != 1.0 or k != 1.0:
        nw = max(1, int(round(im.size[0] * abs(sx) * k)))
        nh = max(1, int(round(im.size[1] * abs(sy) * k)))
        im = im.resize((nw, nh), Image.LANCZOS)
        cx *= abs(sx) * k
        cy *= abs(sy) * k
        if sx < 0:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
            cx = im.size[0] - cx
        if sy < 0:
            im = im.transpose(Image.FLIP_TOP_BOTTOM)
            cy = im.size[1] - cy
    if rot:
        # rotate about the centre point: pad so the centre is the middle
        import math
        pw = int(2 * max(cx, im.size[0] - cx)) + 2
        ph = int(2 * max(cy, im.size[1] - cy)) + 2
        pad = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
        pad.paste(im, (int(pw / 2 - cx), int(ph / 2 - cy)))
        im = pad.rotate(-math.degrees(rot), resample=Image.BICUBIC, expand=True)
        cx, cy = im.size[0] / 2.0, im.size[1] / 2.0
    if alpha < 1:
        a = im.getchannel("A").point(lambda v: int(v * alpha))
        im.putalpha(a)
    canvas.alpha_composite(im, (int(round(x * S - cx)), int(round(y * S - cy))))


LEVEL = [
    "B0 B0 B0 B0 B0 B0 B0 B0 B0",
    "B0 E1 E1 U1 E1 E1 HA E1 B0",
    "B0 E1 P3 E3 W3 E3 E1 E1 B0",
    "B0 S2 E2 M2 G2 E2 T2 E2 B0",
    "B0 E2 Hc J5 E5 I5 E5 Y7 B0",
    "B0 L4 E4 V4 E4 Q4 E4 X7 B0",
    "B0 B0 B0 B0 B0 B0 B0 B0 B0",
]

PIECES = {  # letter: (animation, offset y)
    "U": ("Arrow_U_0", 0), "D": ("Arrow_D_0", 0), "L": ("Arrow_L_0", 0), "S": ("PowerPill 2", 0),
    "P": ("Arrow_SU", 0), "Q": ("Arrow_SD", 0), "O": ("Arrow_SL", 0), "N": ("Arrow_SR", 0),
    "V": ("PowerPill Locked_", 0), "W": ("Teleport 2", -60), "Y": ("Teleport 2", -60),
    "X": ("GlubBabe Final_", -50), "M": ("Switch_", 0), "G": ("Switch Monster_", 0), "T": ("Timer Monster_", -60),
    "J": ("Tentacle Out", -10), "I": ("Sticky Tentacles Up 2", -10),
}
CHILD = {"M": "Switch wait", "G": "Switch Monster head", "T": "Timer Monster Bubble_0040"}


def main(frame_pick=0):
    bg = Sheet("BG_twoThirds")
    mouths = Sheet("Mouths_twoThirds")
    inter = Sheet("Interactives_twoThirds")
    ui = Sheet("GameUI") if os.path.exists(os.path.join(ROOT, "assets", "spritesheets", "GameUI.xml")) else None
    canvas = Image.new("RGBA", (int(W * S), int(H * S)), (0xCC, 0x0B, 0x19, 255))
    for i, (m, big) in enumerate(zip((0.5, 4.5, 1.5, 3.5, 2.5, 4.5, 1.5), range(7))):
        put(canvas, bg, "cloud_red" if i % 3 == 0 else "cloud_green", W / 5 * m, (i + 0.5) * H * 0.125,
            sx=1.5, sy=1.5, rot=0.4 * i)
    put(canvas, bg, "bgmonster_1", 300, 1300, rot=3.14 + 0.3)
    put(canvas, bg, "bgmonster_2", 1800, 250, rot=3.14 + 2.5)
    put(canvas, bg, "bgmonster_3", 1700, 1350, rot=3.14 + 1.2)
    put(canvas, bg, "bitTentacle", W / 2 - 820, H / 2 + 300)
    put(canvas, bg, "bitEyeStalk", W / 2 + 840, H / 2 - 250, rot=0.2)
    put(canvas, bg, "bitClaw", W / 2 + 800, H / 2 + 420)
    rows, cols = len(LEVEL), len(LEVEL[0].split())
    gx, gy = (W - cols * CELL) / 2.0, (H - rows * CELL) / 2.0
    put(canvas, bg, "bg_color_0%d" % 1, W / 2, H / 2 + 75, sx=(cols - 1) * 1.5, sy=(rows - 1) * 1.5)
    put(canvas, bg, "bg_pattern_01", W / 2, H / 2 + 75)
    cells = [[c for c in r.split()] for r in LEVEL]
    for r in range(rows):
        for c in range(cols):
            if cells[r][c][0] == "H":
                put(canvas, mouths, "Mouth 1_" if cells[r][c][1] != "A" else "Mouth A2_", gx + (c + 0.5) * CELL,
                    gy + (r + 0.65) * CELL)
    k = 0
    for r in range(rows):
        for c in range(cols):
            letter, code = cells[r][c][0], cells[r][c][1]
            x, y = gx + (c + 0.5) * CELL, gy + (r + 0.5) * CELL
            if code != "0" and not code.isalpha():
                put(canvas, bg, "Details/bg_tiles_0" + code, x, y)
            if letter == "B":
                k += 1
                put(canvas, bg, "wall_%03d" % (k % 11 + 1), x, y)
    # pieces row by row, the character between rows
    char = (1, 1)
    for r in range(rows):
        for c in range(cols):
            letter = cells[r][c][0]
            if letter in PIECES:
                anim, oy = PIECES[letter]
                x, y = gx + (c + 0.5) * CELL, gy + (r + 0.5) * CELL + oy
                put(canvas, inter, anim, x, y)
                if letter in CHILD:
                    put(canvas, inter, CHILD[letter], x, y)
                if letter == "I":
                    put(canvas, inter, "Sticky Tentacles Up_", x, y - 10)
        if r == char[1]:
            rx, ry = gx + (char[0] + 0.5) * CELL, gy + (char[1] + 0.85) * CELL
            put(canvas, inter, "Glub Shadow", rx, ry)
            put(canvas, inter, "GlubDude Final_", rx, ry - 75)
            put(canvas, inter, "GlubFacel_", rx + 25, ry - 75)
            put(canvas, inter, "GlubEyes_", rx + 30, ry - 75)
            put(canvas, inter, "GlubArrowLeft_", rx + 50, ry - 150, rot=3.14159)
    # a carried arrow and a second glub asleep, to see both looks
    put(canvas, inter, "Arrow_L_0", gx + 5.5 * CELL, gy + 4.4 * CELL, sx=-1.25, sy=1.25, alpha=0.5)
    rx, ry = gx + 4.5 * CELL, gy + 2.85 * CELL
    put(canvas, inter, "Glub Shadow", rx, ry)
    put(canvas, inter, "GlubDude Final_", rx, ry - 75)
    put(canvas, inter, "GlubFacel_", rx + 12.5, ry - 65)
    put(canvas, inter, "GlubEyesSleep_", rx + 17.5, ry - 65)
    put(canvas, inter, "zzzz_0020", rx - 10, ry - 170)
    if ui:
        put(canvas, ui, "cursor_PickUp_", gx + 3.5 * CELL, gy + 1.5 * CELL, size_scale=S)
    for n in ("particle_01", "particle_04", "particle_07", "particle_06", "particle_03"):
        k += 1
        put(canvas, inter, n, 300 + k * 137 % 1400, 200 + k * 251 % 1100)
    if ui:
        interface(canvas, ui, Sheet("bitmapFont"))
    out = os.path.join(ROOT, "art", "preview", "level_mock.png")
    canvas.convert("RGB").save(out, optimize=False, compress_level=9)
    print(out)


def interface(canvas, ui, font):
    """The in-level interface over the mock: counters, level label, corner buttons and a
    two-line tutorial bubble with its prompt, placed as the interface places them."""
    k = S
    put(canvas, ui, "starBlue", 60, 60, size_scale=k)
    put(canvas, ui, "UI_ingame_timer_icon", 30, 70, size_scale=k)
    put(canvas, ui, "UI_ingame_moves_icon", 45, 145, size_scale=k)
    text(canvas, font, "12", 65, 70, 0.9, -0.2)
    text(canvas, font, "7", 75, 140, 0.75, -0.2)
    put(canvas, ui, "starBlue", W - 65, 60, size_scale=k)
    text(canvas, font, "1-4", W - 100, 80, 1.0, 0.2, centre=True)
    put(canvas, ui, "buttonBlobby", 30, H - 54, size_scale=k)
    put(canvas, ui, "iconFwd", 90, H - 84, size_scale=k)
    put(canvas, ui, "buttonBlobby", W - 54, H - 54, size_scale=k)
    put(canvas, ui, "iconPause", W - 94, H - 84, size_scale=k)
    # bubble: centre stretched to a 640 x 100 text at (cx, cy)
    cx, cy, sx, sy = 1150, 330, 640 / 958.0, 100 / 186.0
    hw, hh = 958 * sx / 2, 186 * sy / 2
    kind = "tut_bubble_"
    put(canvas, ui, kind + "top-bottom", cx, cy - hh - 24, sx=sx * k, sy=k)
    put(canvas, ui, kind + "top-bottom", cx, cy + hh + 24, sx=sx * k, sy=k)
    put(canvas, ui, kind + "left-right", cx + hw + 24, cy, sx=k, sy=sy * k)
    put(canvas, ui, kind + "left-right", cx - hw - 24, cy, sx=k, sy=sy * k)
    for name, x, y in (("top_left", -1, -1), ("top_right", 1, -1), ("bottom_left", -1, 1), ("bottom_right", 1, 1)):
        put(canvas, ui, kind + name, cx + x * (hw + 24), cy + y * (hh + 24), size_scale=k)
    put(canvas, ui, "tut_tail", cx, cy + hh + 52, size_scale=k)
    put(canvas, ui, kind + "centre", cx, cy, sx=sx * k, sy=sy * k)
    put(canvas, ui, "mouse_drag", cx + hw - 25 - 50, cy + hh + 45, size_scale=k)


def text(canvas, font, s, x, y, scale, rot, centre=False):
    """Bitmap digits from their left edge (or centred), kerning 10, turned about (x, y)."""
    import math
    widths = [font.subs[c][0].size[0] for c in s]
    total = sum(widths) + 10 * (len(s) - 1)
    pos = -total / 2.0 if centre else 0.0
    for c, w in zip(s, widths):
        dx = (pos + w / 2.0) * scale
        put(canvas, font, c, x + dx * math.cos(rot), y + dx * math.sin(rot), size_scale=scale * S, rot=rot)
        pos += w + 10


if __name__ == "__main__":
    main()
