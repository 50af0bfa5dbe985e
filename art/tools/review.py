"""Review strip: chosen images of a built sheet, enlarged, on a ground colour,
with their pivots marked. Usage:
  review.py SHEET OUT.png ZOOM name-or-prefix[@step] ...
A prefix takes every frame beginning with it (every step-th with @step).
"""
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load(sheet):
    base = os.path.join(ROOT, "assets", "spritesheets", sheet)
    img = Image.open(base + ".png").convert("RGBA")
    subs = []
    for st in ET.parse(base + ".xml").getroot():
        a = st.attrib
        x, y, w, h = (int(a[k]) for k in ("x", "y", "width", "height"))
        fx = -int(a.get("frameX", 0))
        fy = -int(a.get("frameY", 0))
        fw = int(a.get("frameWidth", w))
        fh = int(a.get("frameHeight", h))
        subs.append((a["name"], img.crop((x, y, x + w, y + h)), fx, fy, fw, fh))
    return subs


def main():
    sheet, out, zoom = sys.argv[1], sys.argv[2], float(sys.argv[3])
    subs = load(sheet)
    picks = []
    for arg in sys.argv[4:]:
        step = 1
        if "@" in arg:
            arg, step = arg.split("@")
            step = int(step)
        if "+" in arg:  # parent+child drawn at one pivot
            parts = [next(s for s in subs if s[0] == a) for a in arg.split("+")]
            fw = max(p[4] for p in parts)
            fh = max(p[5] for p in parts)
            comp = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
            for n_, im_, fx_, fy_, fw_, fh_ in parts:
                layer = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
                layer.paste(im_, (fx_ + (fw - fw_) // 2, fy_ + (fh - fh_) // 2))
                comp.alpha_composite(layer)
            picks.append((arg, comp, 0, 0, fw, fh))
            continue
        hits = [s for s in subs if s[0] == arg] or sorted([s for s in subs if s[0].startswith(arg)],
                                                          key=lambda s: s[0].lower())
        picks.extend(hits[::step])
    # render every pick into its frame, then crop all to the union of their
    # content boxes around the pivot, so cells stay small and aligned
    frames = []
    box = [0, 0, 0, 0]
    for name, im, fx, fy, fw, fh in picks:
        fr = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
        fr.paste(im, (fx, fy))
        bb = fr.getchannel("A").getbbox() or (fw // 2, fh // 2, fw // 2 + 1, fh // 2 + 1)
        rel = (bb[0] - fw // 2, bb[1] - fh // 2, bb[2] - fw // 2, bb[3] - fh // 2)
        box = [min(box[0], rel[0]), min(box[1], rel[1]), max(box[2], rel[2]), max(box[3], rel[3])]
        frames.append((name, fr))
    bw, bh = box[2] - box[0] + 8, box[3] - box[1] + 8
    cw, ch = int(bw * zoom), int(bh * zoom)
    cols = max(1, min(len(picks), 2400 // (cw + 8)))
    rows = (len(picks) + cols - 1) // cols
    W, H = cols * (cw + 8) + 8, rows * (ch + 24) + 8
    canvas = Image.new("RGBA", (W, H), (140, 118, 92, 255))
    d = ImageDraw.Draw(canvas)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    for i, (name, fr) in enumerate(frames):
        cx = 8 + (i % cols) * (cw + 8)
        cy = 8 + (i // cols) * (ch + 24)
        d.rectangle([cx, cy, cx + cw - 1, cy + ch - 1], fill=(166, 140, 108, 255))
        fw, fh = fr.size
        win = fr.crop((fw // 2 + box[0] - 4, fh // 2 + box[1] - 4, fw // 2 + box[2] + 4, fh // 2 + box[3] + 4))
        win = win.resize((cw, ch), Image.LANCZOS)
        canvas.alpha_composite(win, (cx, cy))
        px, py = cx + int((4 - box[0]) * zoom), cy + int((4 - box[1]) * zoom)
        d.line([px - 4, py, px + 4, py], fill=(255, 0, 0, 255))
        d.line([px, py - 4, px, py + 4], fill=(255, 0, 0, 255))
        d.text((cx, cy + ch + 3), name[:40], font=font, fill=(255, 255, 255, 255))
    canvas.convert("RGB").save(out)


if __name__ == "__main__":
    main()
