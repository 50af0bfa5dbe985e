#!/usr/bin/env python3
"""Turns the skeleton descriptions in art/spine/skeletons/ into the game's skeleton files.

    art/spine/build.py            writes assets/spine/<name>/skeleton.json and art/spine/regions.json
    art/spine/build.py --check    fails when a written file differs from what the descriptions give

Standard library only. The same descriptions always give the same bytes.
"""
import importlib.util
import json
import pathlib
import sys
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
ASSETS = ROOT / "assets"
NAMES = ["home", "levelSelect", "settings", "transition", "targets", "gameUI", "cutScenes"]


def load(name):
    found = importlib.util.spec_from_file_location(f"skeleton_{name}", HERE / "skeletons" / f"{name}.py")
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, str(HERE))
    found.loader.exec_module(module)
    return module.build()


def num(v):
    v = round(float(v), 4)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def curve_of(key, index):
    if len(key) <= index or key[index] is None:
        return None
    c = key[index]
    return c if c == "stepped" else [num(x) for x in c]


def put(obj, field, value, default):
    value = num(value)
    if value != default:
        obj[field] = value


def to_file(s):
    bones = []
    for b in s.bones:
        o = {"name": b["name"]}
        if b["parent"]:
            o["parent"] = b["parent"]
        put(o, "x", b["x"], 0)
        put(o, "y", -b["y"], 0)
        put(o, "rotation", -b["rotation"], 0)
        put(o, "scaleX", b["scale"][0], 1)
        put(o, "scaleY", b["scale"][1], 1)
        bones.append(o)
    slots = []
    for sl in s.slots:
        o = {"name": sl["name"], "bone": sl["bone"]}
        if sl["attachment"]:
            o["attachment"] = sl["attachment"]
        slots.append(o)
    skin = {}
    for sl in s.slots:
        kind, content = s.sets[sl["name"]]
        entries = {}
        if kind == "boundingbox":
            vertices = []
            for x, y in content:
                vertices += [num(x), num(-y)]
            entries[sl["name"]] = {"type": "boundingbox", "vertices": vertices}
        else:
            for img in content:
                o = {}
                put(o, "x", img.x, 0)
                put(o, "y", -img.y, 0)
                put(o, "rotation", -img.rotation, 0)
                put(o, "scaleX", img.scale[0], 1)
                put(o, "scaleY", img.scale[1], 1)
                if img.w:
                    o["width"], o["height"] = num(img.w), num(img.h)
                entries[img.name] = o
        skin[sl["name"]] = entries
    animations = {}
    for name, a in s.anims.items():
        out = {}
        if a.slots:
            out["slots"] = {slot: {"attachment": [{"time": num(t), "name": img} for t, img in keys]}
                            for slot, keys in a.slots.items()}
        if a.bones:
            tl = {}
            for bone, kinds in a.bones.items():
                t = {}
                for kind in ("translate", "rotate", "scale"):
                    if kind not in kinds:
                        continue
                    keys = []
                    for k in kinds[kind]:
                        o = {"time": num(k[0])}
                        if kind == "translate":
                            put(o, "x", k[1], None)
                            put(o, "y", -k[2], None)
                            c = curve_of(k, 3)
                        elif kind == "rotate":
                            put(o, "angle", -k[1], None)
                            c = curve_of(k, 2)
                        else:
                            put(o, "x", k[1], None)
                            put(o, "y", k[2], None)
                            c = curve_of(k, 3)
                        if c is not None:
                            o["curve"] = c
                        keys.append(o)
                    t[kind] = keys
                tl[bone] = t
            out["bones"] = tl
        if a.events:
            evs = []
            for t, n, string, i, f in sorted(a.events, key=lambda e: e[0]):
                o = {"time": num(t), "name": n}
                if string is not None:
                    o["string"] = string
                if i is not None:
                    o["int"] = int(i)
                if f is not None:
                    o["float"] = num(f)
                evs.append(o)
            out["events"] = evs
        animations[name] = out
    doc = {"skeleton": {"spine": "2.1.27", "generator": "art/spine/build.py"},
           "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    # Only the skin may be called "default": the reader rewrites the word everywhere.
    assert text.count('"default"') == 1 and text.count("default") == 1, f"{s.name}: 'default' outside the skin key"
    return text


def sheet_sizes(sheet):
    path = ASSETS / "spritesheets" / f"{sheet}.xml"
    if not path.exists():
        return {}
    sizes = {}
    for sub in ET.parse(path).getroot().iter("SubTexture"):
        w = sub.get("frameWidth") or sub.get("width")
        h = sub.get("frameHeight") or sub.get("height")
        sizes[sub.get("name")] = [int(float(w)), int(float(h))]
    return sizes


def regions(skeletons):
    out = {"_about": "Made by art/spine/build.py from art/spine/skeletons/: for each skeleton, the sheet its "
                     "region images are drawn from and every such image with its size in pixels "
                     "(design units) and what it shows. Tiles are drawn about their centre."}
    for s in skeletons:
        known = sheet_sizes(s.sheet)
        images = {}
        for name, (w, h, draw) in sorted(s.regions().items()):
            if w is None:
                assert name in known, f"{s.name}: image {name} has no size and is not in {s.sheet}"
                w, h = known[name]
            entry = {"size": [int(w), int(h)]}
            if draw:
                entry["shows"] = draw
            images[name] = entry
        out[s.name] = {"sheet": s.sheet, "images": images}
    return json.dumps(out, indent=1, ensure_ascii=False, sort_keys=False) + "\n"


def main(argv):
    check = "--check" in argv
    skeletons = [load(n) for n in NAMES]
    files = {ASSETS / "spine" / s.name / "skeleton.json": to_file(s) for s in skeletons}
    files[HERE / "regions.json"] = regions(skeletons)
    stale = []
    for path, text in files.items():
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        if check:
            stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
            print("wrote", path.relative_to(ROOT))
    if stale:
        print("out of date (run art/spine/build.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
