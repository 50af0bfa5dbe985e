"""Packs rasterised images into one sheet PNG + TextureAtlas XML.

Deterministic: the input order is fixed, ties are broken by name, and the
PNG is written without any time or text chunk.
"""
import hashlib
from xml.sax.saxutils import quoteattr

from PIL import Image as PILImage

PADDING = 2      # px of empty space kept around every packed rectangle
EXTRUDE = 1      # px of edge pixels copied outward, inside the padding
TRIM_MARGIN = 1  # px of transparent border kept inside a trimmed rectangle
SIZES = [(256, 256), (512, 256), (512, 512), (1024, 512), (1024, 1024), (2048, 1024),
         (2048, 2048), (4096, 2048), (4096, 4096)]


class Entry:
    def __init__(self, name, img, trim):
        self.name = name
        w, h = img.size
        self.frame_w, self.frame_h = w, h
        bbox = img.getchannel("A").getbbox() if trim else (0, 0, w, h)
        if bbox is None:  # fully transparent: keep a tiny clear patch at the centre
            cx, cy = w // 2, h // 2
            bbox = (max(cx - 1, 0), max(cy - 1, 0), min(cx + 1, w), min(cy + 1, h))
        elif trim:
            bbox = (max(bbox[0] - TRIM_MARGIN, 0), max(bbox[1] - TRIM_MARGIN, 0),
                    min(bbox[2] + TRIM_MARGIN, w), min(bbox[3] + TRIM_MARGIN, h))
        self.off_x, self.off_y = bbox[0], bbox[1]
        self.img = img.crop(bbox)
        self.w, self.h = self.img.size
        self.trimmed = (bbox != (0, 0, w, h))
        self.key = hashlib.sha1(self.img.tobytes() + ("%dx%d" % self.img.size).encode()).hexdigest()
        self.x = self.y = None


class MaxRects:
    """MaxRects bin packing, best-short-side-fit, no rotation."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short = min(fw - w, fh - h)
                long_ = max(fw - w, fh - h)
                score = (short, long_, fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        kept, new = [], []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                kept.append((fx, fy, fw, fh))
                continue
            if x > fx:
                new.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                new.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                new.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                new.append((fx, y + h, fw, fy + fh - y - h))
        # kept rectangles never contain each other; prune against the new ones only
        new = sorted(set(new))
        new_keep = []
        for i, a in enumerate(new):
            if any(_inside(a, b) for b in kept) or \
                    any(j != i and _inside(a, b) and (a != b or j < i) for j, b in enumerate(new)):
                continue
            new_keep.append(a)
        kept = [a for a in kept if not any(_inside(a, b) for b in new_keep)]
        self.free = kept + new_keep


def _inside(a, b):
    return b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


def _try_pack(uniques, w, h):
    mr = MaxRects(w, h)
    pos = {}
    for e in uniques:
        p = mr.insert(e.w + 2 * PADDING, e.h + 2 * PADDING)
        if p is None:
            return None
        pos[e.key] = (p[0] + PADDING, p[1] + PADDING)
    return pos


def pack(images, max_size=(4096, 4096)):
    """images: list of (name, PIL RGBA image, trim). Returns (sheet image, entries)."""
    entries = [Entry(n, im, t) for n, im, t in images]
    uniques = {}
    for e in entries:
        uniques.setdefault(e.key, e)
    order = sorted(uniques.values(), key=lambda e: (-max(e.w, e.h), -e.w * e.h, e.name))
    area = sum((e.w + 2 * PADDING) * (e.h + 2 * PADDING) for e in order)
    for w, h in SIZES:
        if w > max_size[0] or h > max_size[1] or w * h < area:
            continue
        pos = _try_pack(order, w, h)
        if pos is not None:
            break
    else:
        raise RuntimeError("images do not fit in %dx%d" % max_size)
    used_h = max(pos[e.key][1] + e.h + PADDING for e in order)
    used_w = max(pos[e.key][0] + e.w + PADDING for e in order)
    sheet = PILImage.new("RGBA", (used_w, used_h), (0, 0, 0, 0))
    for e in order:
        x, y = pos[e.key]
        _blit_extruded(sheet, e.img, x, y)
    for e in entries:
        e.x, e.y = pos[e.key]
    return sheet, entries


def _blit_extruded(sheet, img, x, y):
    w, h = img.size
    sheet.paste(img, (x, y))
    for k in range(1, EXTRUDE + 1):
        sheet.paste(img.crop((0, 0, w, 1)), (x, y - k))
        sheet.paste(img.crop((0, h - 1, w, h)), (x, y + h - 1 + k))
    top = y - EXTRUDE
    col_h = h + 2 * EXTRUDE
    for k in range(1, EXTRUDE + 1):
        sheet.paste(sheet.crop((x, top, x + 1, top + col_h)), (x - k, top))
        sheet.paste(sheet.crop((x + w - 1, top, x + w, top + col_h)), (x + w - 1 + k, top))


def atlas_xml(image_path, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<TextureAtlas imagePath=%s>" % quoteattr(image_path)]
    for e in entries:
        s = '  <SubTexture name=%s x="%d" y="%d" width="%d" height="%d"' % (
            quoteattr(e.name), e.x, e.y, e.w, e.h)
        if e.trimmed:
            s += ' frameX="%d" frameY="%d" frameWidth="%d" frameHeight="%d"' % (
                -e.off_x, -e.off_y, e.frame_w, e.frame_h)
        lines.append(s + "/>")
    lines.append("</TextureAtlas>")
    return "\n".join(lines) + "\n"


def save_png(img, path):
    """PNG without time or text chunks, so equal pixels give equal bytes."""
    img.save(path, format="PNG", optimize=False, compress_level=9)
