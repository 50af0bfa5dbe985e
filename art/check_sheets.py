"""Checks the committed sheets against art/required_names.json:
every required image and animation exists, frames are numbered with four
zero-padded digits from 0000 without gaps, no image joins an animation by an
accidental shared prefix, the names files are exact, and the atlas rectangles
are sound. Prints every problem and exits 1 if there is any.

Usage: /usr/bin/python3 art/check_sheets.py
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")
MAX_SIDE = 4096


def frame_number(prefix, name):
    """The frame number of name in the animation prefix, or None if name is not
    a well-formed frame of it. Frames are prefix + 4 digits, with a "_" between
    unless the prefix ends with one; a prefix ending "_0" (the mouths) counts
    its own "0" as the first digit."""
    for stem in (prefix, prefix + "_") + ((prefix[:-1],) if prefix.endswith("_0") else ()):
        m = re.fullmatch(re.escape(stem) + r"(\d{4})", name)
        if m and name.startswith(prefix):
            return int(m.group(1))
    return None


def load_sheet(name, problems):
    base = os.path.join(ASSETS, "spritesheets", name)
    try:
        img = Image.open(base + ".png")
        img.load()
    except OSError as e:
        problems.append("%s.png: cannot be read (%s)" % (name, e))
        return None, []
    try:
        root = ET.parse(base + ".xml").getroot()
    except (OSError, ET.ParseError) as e:
        problems.append("%s.xml: cannot be read (%s)" % (name, e))
        return img, []
    if root.tag != "TextureAtlas":
        problems.append("%s.xml: root element is %s, not TextureAtlas" % (name, root.tag))
    if img.size[0] > MAX_SIDE or img.size[1] > MAX_SIDE:
        problems.append("%s.png: %dx%d is larger than %d" % (name, img.size[0], img.size[1], MAX_SIDE))
    subs = []
    for st in root.findall("SubTexture"):
        a = st.attrib
        try:
            x, y, w, h = (int(a[k]) for k in ("x", "y", "width", "height"))
        except (KeyError, ValueError):
            problems.append("%s.xml: SubTexture %r lacks whole-number x, y, width or height" % (name, a.get("name")))
            continue
        if "name" not in a:
            problems.append("%s.xml: SubTexture without a name" % name)
            continue
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > img.size[0] or y + h > img.size[1]:
            problems.append("%s.xml: %r lies outside the image" % (name, a["name"]))
        if "frameX" in a:
            fx, fy, fw, fh = (int(a[k]) for k in ("frameX", "frameY", "frameWidth", "frameHeight"))
            if fx > 0 or fy > 0 or w - fx > fw or h - fy > fh:
                problems.append("%s.xml: %r has a trim frame that does not hold it" % (name, a["name"]))
        subs.append((a["name"], (x, y, w, h), "frameX" in a))
    return img, subs


def check_sheet(sheet, req, problems):
    img, subs = load_sheet(sheet, problems)
    if img is None:
        return
    names = [s[0] for s in subs]
    by_name = {s[0]: s for s in subs}
    for n in req.get("images", []) + req.get("decorations", []):
        if n not in by_name:
            problems.append("%s: image %r is missing" % (sheet, n))
    for n in req.get("decorations", []):
        if "_" in n:
            problems.append("%s: decoration %r must not contain '_'" % (sheet, n))
    anims = req.get("animations", [])
    for p in anims:
        members = [n for n in names if n.startswith(p)]
        if not members:
            problems.append("%s: animation %r has no frames" % (sheet, p))
            continue
        numbers = []
        for n in members:
            k = frame_number(p, n)
            if k is None and n != p:
                problems.append("%s: %r begins with the animation name %r but is not one of its frames"
                                % (sheet, n, p))
            elif k is not None:
                numbers.append(k)
        if numbers and sorted(numbers) != list(range(len(numbers))):
            problems.append("%s: frames of %r are not numbered 0000..%04d without gaps"
                            % (sheet, p, len(numbers) - 1))
        want = req.get("frame_counts", {}).get(p)
        if want is not None and len(members) != want:
            problems.append("%s: %r has %d frames, %d wanted" % (sheet, p, len(members), want))
    for p in req.get("blank_first_frame", []):
        first = sorted((n for n in names if n.startswith(p)), key=lambda s: s.lower())
        if first:
            x, y, w, h = by_name[first[0]][1]
            if img.convert("RGBA").crop((x, y, x + w, y + h)).getchannel("A").getbbox() is not None:
                problems.append("%s: first frame of %r must be fully transparent" % (sheet, p))
    if req.get("untrimmed"):
        for n, _, trimmed in subs:
            if trimmed:
                problems.append("%s: %r must not be trimmed" % (sheet, n))


def check_names_file(rel, wanted, problems):
    path = os.path.join(ASSETS, rel)
    try:
        with open(path, "rb") as fh:
            raw = fh.read()
    except OSError:
        problems.append("%s: missing" % rel)
        return
    text = raw.decode("utf-8")
    if any(c in text for c in "\r\n\t") or ", " in text or text != text.strip():
        problems.append("%s: names must be joined by ',' alone, with no blanks or line breaks" % rel)
    listed = text.split(",")
    for n in wanted["names"]:
        if n not in listed:
            problems.append("%s: %r is not listed" % (rel, n))
    _, subs = load_sheet(wanted["sheet"], [])
    names = [s[0] for s in subs]
    for n in listed:
        full = wanted["prefix"] + n + wanted["suffix"]
        if not any(s.startswith(full) for s in names):
            problems.append("%s: %r has no frames (%r) in %s" % (rel, n, full, wanted["sheet"]))


def main():
    with open(os.path.join(HERE, "required_names.json"), encoding="utf-8") as fh:
        req = json.load(fh)
    problems = []
    for sheet, wanted in req["sheets"].items():
        check_sheet(sheet, wanted, problems)
    for rel, wanted in req["name_files"].items():
        check_names_file(rel, wanted, problems)
    for rel in req["files"]:
        try:
            Image.open(os.path.join(ASSETS, rel)).load()
        except OSError:
            problems.append("%s: missing or unreadable" % rel)
    for p in problems:
        print(p)
    print("%d sheets checked, %d problems" % (len(req["sheets"]), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
