"""Contact sheets: every image of a sheet on a checkerboard, labelled."""
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CELL = 150          # px: images larger than this are shown scaled down
LABEL_H = 26
COLS = 12


def _font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def _checker(w, h, sq=10):
    im = Image.new("RGBA", (w, h), (205, 200, 210, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, sq):
        for x in range((y // sq) % 2 * sq, w, 2 * sq):
            d.rectangle([x, y, x + sq - 1, y + sq - 1], fill=(172, 166, 180, 255))
    return im


def _wrap(text, font, width, draw):
    lines, cur = [], ""
    for ch in text:
        if draw.textlength(cur + ch, font=font) > width and cur:
            lines.append(cur)
            cur = ch
        else:
            cur += ch
    lines.append(cur)
    return lines[:2]


def contact_sheet(sheet_img, entries, out_path, title):
    font = _font(10)
    big = _font(16)
    cols = COLS
    rows = (len(entries) + cols - 1) // cols
    W = cols * (CELL + 6) + 6
    H = 30 + rows * (CELL + LABEL_H + 6) + 6
    out = Image.new("RGBA", (W, H), (60, 20, 40, 255))
    d = ImageDraw.Draw(out)
    d.text((8, 6), "%s  (%d images)" % (title, len(entries)), font=big, fill=(255, 255, 255, 255))
    bg = _checker(CELL, CELL)
    for i, e in enumerate(entries):
        cx = 6 + (i % cols) * (CELL + 6)
        cy = 30 + (i // cols) * (CELL + LABEL_H + 6)
        out.paste(bg, (cx, cy))
        # the untrimmed frame, with the image at its place in it
        frame = Image.new("RGBA", (e.frame_w, e.frame_h), (0, 0, 0, 0))
        frame.paste(sheet_img.crop((e.x, e.y, e.x + e.w, e.y + e.h)), (e.off_x, e.off_y))
        if e.trimmed:
            frame = frame.crop((e.off_x, e.off_y, e.off_x + e.w, e.off_y + e.h))
        k = min(1.0, CELL / max(frame.size))
        if k < 1.0:
            frame = frame.resize((max(1, int(frame.size[0] * k)), max(1, int(frame.size[1] * k))),
                                 Image.LANCZOS)
        px = cx + (CELL - frame.size[0]) // 2
        py = cy + (CELL - frame.size[1]) // 2
        out.alpha_composite(frame, (px, py))
        # the pivot (centre of the untrimmed frame), when it falls in the cell
        if e.trimmed:
            vx = px + int((e.frame_w / 2.0 - e.off_x) * k)
            vy = py + int((e.frame_h / 2.0 - e.off_y) * k)
        else:
            vx, vy = px + frame.size[0] // 2, py + frame.size[1] // 2
        if cx <= vx < cx + CELL and cy <= vy < cy + CELL:
            d.line([vx - 3, vy, vx + 3, vy], fill=(255, 0, 0, 255))
            d.line([vx, vy - 3, vx, vy + 3], fill=(255, 0, 0, 255))
        for j, line in enumerate(_wrap(e.name, font, CELL, d)):
            d.text((cx, cy + CELL + 1 + j * 12), line, font=font, fill=(255, 255, 255, 255))
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    out.convert("RGB").save(out_path, format="PNG", optimize=False, compress_level=9)
