"""A skeleton's setup pose drawn from its built sheet, to judge the skeleton images together
at game scale. Usage: skeleton_mock.py NAME OUT.png [scale] (root at the screen centre).
Reads assets/spine/NAME/skeleton.json (y up, degrees anticlockwise) and draws every slot's
setup image; bounding boxes are skipped."""
import json
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mock_scene as m  # noqa: E402

SHEETS = {"home": "Title", "transition": "Title", "levelSelect": "Menu", "settings": "GameUI",
          "targets": "GameUI", "gameUI": "GameUI", "cutScenes": "cutScenes"}
ORIGIN = {"settings": (0, 0), "targets": (0.5, 0), "home": (0.5, 0.5)}


def mul(a, b):
    return (a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3], a[0] * b[4] + a[1] * b[5] + a[4], a[2] * b[4] + a[3] * b[5] + a[5])


def local(o):
    r = math.radians(o.get("rotation", 0))
    sx, sy = o.get("scaleX", 1), o.get("scaleY", 1)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, -s * sy, s * sx, c * sy, o.get("x", 0), o.get("y", 0))


def main(name, out, scale=0.4):
    data = json.load(open(os.path.join(m.ROOT, "assets", "spine", name, "skeleton.json")))
    world = {}
    for b in data["bones"]:
        parent = world.get(b.get("parent"), (1, 0, 0, 1, 0, 0))
        world[b["name"]] = mul(parent, local(b))
    sheet = m.Sheet(SHEETS[name])
    W, H = 2950, 1536
    m.S = scale
    canvas = Image.new("RGBA", (int(W * scale), int(H * scale)), (0xCC, 0x0B, 0x19, 255))
    ox, oy = ORIGIN.get(name, (0.5, 0.5))
    rx, ry = W * ox, H * oy + (100 if name == "home" else 0)
    skin = data["skins"]["default"]
    for slot in data["slots"]:
        att = slot.get("attachment")
        if not att or slot["name"] not in skin or att not in skin[slot["name"]]:
            continue
        a = skin[slot["name"]][att]
        if a.get("type", "region") != "region":
            continue
        t = mul(world[slot["bone"]], local(a))
        img = a.get("name", att)
        k = 1 if t[0] * t[3] - t[1] * t[2] >= 0 else -1
        sx = math.hypot(t[0], t[2]) * k
        sy = math.hypot(t[1], t[3])
        rot = -math.atan2(t[2] * k, t[0] * k)
        if img in sheet.subs:
            m.put(canvas, sheet, img, rx + t[4], ry - t[5], sx=sx * scale, sy=sy * scale, rot=rot)
    canvas.convert("RGB").save(out)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 0.4)
