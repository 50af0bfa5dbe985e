"""Rebuilds every sprite sheet, the names files, the pointer, the splash logo
and the contact sheets from the drawing scripts in art/sources/.

Run through art/build.sh. Same sources -> same bytes.
"""
import hashlib
import importlib
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from PIL import Image as PILImage  # noqa: E402

from lib import contact, packer, svgkit  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
WORK = os.path.join(HERE, ".work")
CACHE = os.path.join(WORK, "png")
PREVIEW = os.path.join(HERE, "preview")
LEVEL_SCALE = 0.66  # level sheets are drawn at two thirds: a 150 du cell is 99 px


class Sheet:
    def __init__(self, name, sources, scale, trim=True, marker=True):
        self.name = name            # file stem under assets/spritesheets/
        self.sources = sources      # modules under art/sources/, in order
        self.scale = scale
        self.trim = trim
        self.marker = marker        # tile 0 is a visible "missing image" marker


# To add images to a sheet (the interface sheet will grow), add a module with
# images(scale) to its list.
SHEETS = [
    Sheet("Interactives_twoThirds", ["interactives", "character", "particles"], LEVEL_SCALE),
    Sheet("Mouths_twoThirds", ["mouths"], LEVEL_SCALE),
    Sheet("BG_twoThirds", ["background", "walls", "decorations"], LEVEL_SCALE),
    Sheet("GameUI", ["cursors", "gameui"], 1.0),
    Sheet("Title", ["title"], 1.0),
    Sheet("Menu", ["menu"], 1.0),
    Sheet("cutScenes", ["babies"], 1.0),
    Sheet("bitmapFont", ["font"], 1.0, trim=False, marker=False),
]

# Single images: (module, output path under assets/).
SINGLES = [
    ("pointer", "spritesheets/mouse_pointer.png"),
    ("splash", "splash/quennelworth.png"),
    ("tutarrow", "spritesheets/tut_action_level1Arrow.png"),
]

# Comma-joined names files: (module, attribute, output path under assets/).
NAME_FILES = [
    ("interactives", "ANIMATION_NAMES", "spritesheets/InteractiveAnimationNames.txt"),
    ("mouths", "MOUTH_TYPES", "spritesheets/MouthTypes.txt"),
]


def source(mod):
    return importlib.import_module("sources." + mod)


def rasterise(images):
    """SVG -> PNG with rsvg-convert, cached by the SVG's hash."""
    os.makedirs(CACHE, exist_ok=True)
    jobs = {}
    for im in images:
        key = hashlib.sha1(im.svg.encode()).hexdigest()
        im.png = os.path.join(CACHE, key + ".png")
        if not os.path.exists(im.png):
            jobs[key] = im
    def run(im):
        tmp = im.png + ".tmp"
        subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp], input=im.svg.encode(), check=True)
        os.replace(tmp, im.png)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
        list(ex.map(run, jobs.values()))
    return len(jobs)


def load(im):
    img = PILImage.open(im.png).convert("RGBA")
    img.load()
    if img.size != im.size:
        raise RuntimeError("%s: rasterised %s, expected %s" % (im.name, img.size, im.size))
    return img


def marker_image(scale):
    d = svgkit.Doc(50 / scale, 50 / scale, scale=scale)
    s = 25 / scale
    d.path(svgkit.rounded_rect(-s + 2, -s + 2, 2 * s - 4, 2 * s - 4, 6), fill="#FF00FF", stroke="#000000", sw=3)
    d.path("M%s,%s L%s,%s M%s,%s L%s,%s" % (svgkit.f(-s / 2), svgkit.f(-s / 2), svgkit.f(s / 2),
                                           svgkit.f(s / 2), svgkit.f(s / 2), svgkit.f(-s / 2),
                                           svgkit.f(-s / 2), svgkit.f(s / 2)),
           stroke="#000000", sw=6)
    return svgkit.Image("missing_image", d)


def build_sheet(sheet):
    images = []
    if sheet.marker:
        images.append(marker_image(sheet.scale))
    for mod in sheet.sources:
        images.extend(source(mod).images(sheet.scale))
    # skeleton region images and requested images not drawn by a script above
    images.extend(source("regions").images(sheet.name, sheet.scale, {im.name for im in images}))
    names = [im.name for im in images]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise RuntimeError("%s: duplicate image names %s" % (sheet.name, dup))
    fresh = rasterise(images)
    loaded = [(im.name, load(im), sheet.trim and im.trim) for im in images]
    img, entries = packer.pack(loaded)
    base = os.path.join(ASSETS, "spritesheets", sheet.name)
    packer.save_png(img, base + ".png")
    with open(base + ".xml", "w", encoding="utf-8", newline="\n") as fh:
        fh.write(packer.atlas_xml(sheet.name + ".png", entries))
    contact.contact_sheet(img, entries, os.path.join(PREVIEW, sheet.name + ".png"), sheet.name)
    print("%-24s %4d images, %4d unique, %dx%d (%d rasterised)" % (
        sheet.name, len(entries), len({e.key for e in entries}), img.size[0], img.size[1], fresh))


def build_single(mod, rel):
    ims = source(mod).images(1.0)
    rasterise(ims)
    out = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    packer.save_png(load(ims[0]), out)
    print("%-24s %dx%d" % (rel, ims[0].size[0], ims[0].size[1]))


def main():
    t0 = time.time()
    os.makedirs(os.path.join(ASSETS, "spritesheets"), exist_ok=True)
    os.makedirs(PREVIEW, exist_ok=True)
    only = set(sys.argv[1:])
    for sheet in SHEETS:
        if not only or sheet.name in only:
            build_sheet(sheet)
    for mod, rel in SINGLES:
        if not only or mod in only:
            build_single(mod, rel)
    for mod, attr, rel in NAME_FILES:
        with open(os.path.join(ASSETS, rel), "w", encoding="utf-8", newline="") as fh:
            fh.write(",".join(getattr(source(mod), attr)))  # no trailing newline: names are not trimmed
    print("built in %.1f s" % (time.time() - t0))
    if not only:
        from tools import mock_scene
        mock_scene.main()
        import check_sheets
        sys.exit(check_sheets.main())


if __name__ == "__main__":
    main()
