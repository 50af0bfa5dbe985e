#!/usr/bin/python3
"""Contact sheets of the shipped levels: docs/levels/group-<n>.png, ten levels a sheet.

    /usr/bin/python3 art/levels/contact_sheets.py

Each level is drawn from the built sprite sheets the way the level views place their tiles
(the art tools' mock-scene placement: play-area colour, ground and walls, hole mouths,
pieces with their offsets, the glub on its start cell), scaled down and labelled with its
number and English title. Needs PIL (python3-pil); the output is deterministic.
"""
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "art", "tools"))
import levelkit  # noqa: E402
from mock_scene import CHILD, PIECES, Sheet, put  # noqa: E402

CELL = 150
ART = 0.66
TILE_W, TILE_H = 300, 230   # one level's picture on the sheet, in pixels
COLS, ROWS = 5, 2
LABEL = 22
OUT = os.path.join(ROOT, "docs", "levels")


def render(level, index, sheets):
    bg, mouths, inter = sheets
    grid = levelkit.cells(level)
    ground = levelkit.ground_codes(level, index)
    w, h = level.width, level.height
    margin = 40
    W, H = w * CELL + 2 * margin, h * CELL + 2 * margin
    canvas = Image.new("RGBA", (int(W * ART), int(H * ART)), (0xCC, 0x0B, 0x19, 255))
    gx, gy = margin, margin
    group = index // 10 + 1
    put(canvas, bg, "bg_color_0%d" % group, gx + w * CELL / 2, gy + h * CELL / 2 + 75,
        sx=(w - 1) * 1.5, sy=(h - 1) * 1.5)
    for y in range(h):
        for x in range(w):
            if grid[y][x][0] == "H":
                put(canvas, mouths, "Mouth 1_", gx + (x + 0.5) * CELL, gy + (y + 0.65) * CELL)
    walls = 0
    for y in range(h):
        for x in range(w):
            cx, cy = gx + (x + 0.5) * CELL, gy + (y + 0.5) * CELL
            if ground[y][x] != "0":
                put(canvas, bg, "Details/bg_tiles_0" + ground[y][x], cx, cy)
            if grid[y][x][0] == "B":
                walls += 1
                put(canvas, bg, "wall_%03d" % ((x * 7 + y * 3 + walls) % 11 + 1), cx, cy)
    sx, sy, heading = level.start
    for y in range(h):
        for x in range(w):
            letter = grid[y][x][0]
            cx, cy = gx + (x + 0.5) * CELL, gy + (y + 0.5) * CELL
            if letter == "R":
                put(canvas, inter, "Arrow_L_0", cx, cy, sx=-1.0)
            elif letter == "K":
                put(canvas, inter, "Tentacle In", cx, cy - 10)
            elif letter in PIECES:
                anim, oy = PIECES[letter]
                put(canvas, inter, anim, cx, cy + oy)
                if letter in CHILD:
                    put(canvas, inter, CHILD[letter], cx, cy + oy)
                if letter == "I":
                    put(canvas, inter, "Sticky Tentacles Up_", cx, cy - 20)
        if y == sy:
            rx, ry = gx + (sx + 0.5) * CELL, gy + (sy + 0.85) * CELL
            put(canvas, inter, "Glub Shadow", rx, ry)
            put(canvas, inter, "GlubDude Final_", rx, ry - 75)
            face = {"LEFT": 0, "RIGHT": 25}.get(heading, 12.5)
            put(canvas, inter, "GlubFacel_", rx + face, ry - 75)
            put(canvas, inter, "GlubEyes_", rx + face + 5, ry - 75)
            turn = {"LEFT": 0.0, "UP": -1.5708, "RIGHT": 3.14159, "DOWN": 1.5708}.get(heading)
            if turn is not None:
                put(canvas, inter, "GlubArrowLeft_", rx, ry - 150, rot=turn)
    return canvas


def main():
    sheets = (Sheet("BG_twoThirds"), Sheet("Mouths_twoThirds"), Sheet("Interactives_twoThirds"))
    paths = levelkit.level_files(os.path.join(HERE, "src"))
    levels = [levelkit.read_level(p) for p in paths]
    os.makedirs(OUT, exist_ok=True)
    for group in range(len(levels) // 10):
        sheet = Image.new("RGB", (COLS * TILE_W + (COLS + 1) * 8, ROWS * (TILE_H + LABEL) + (ROWS + 1) * 8),
                          (0x3A, 0x05, 0x0B))
        draw = ImageDraw.Draw(sheet)
        for k in range(10):
            index = group * 10 + k
            picture = render(levels[index], index, sheets).convert("RGB")
            picture.thumbnail((TILE_W, TILE_H), Image.LANCZOS)
            col, row = k % COLS, k // COLS
            x0 = 8 + col * (TILE_W + 8)
            y0 = 8 + row * (TILE_H + LABEL + 8)
            sheet.paste(picture, (x0 + (TILE_W - picture.size[0]) // 2, y0 + LABEL + (TILE_H - picture.size[1]) // 2))
            draw.text((x0 + 2, y0 + 4), "%d-%d  %s" % (group + 1, k + 1, levels[index].titles["en"]),
                      fill=(255, 235, 200))
        out = os.path.join(OUT, "group-%d.png" % (group + 1))
        sheet = sheet.quantize(colors=192, method=Image.MEDIANCUT, dither=Image.NONE)
        sheet.save(out, optimize=True)
        print("wrote %s" % os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
