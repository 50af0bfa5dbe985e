"""Images the skeletons ask for (art/spine/regions.json, written by the skeleton tool) and
images other parts of the game request (art/requests.txt), for every name that no script
of the sheet draws already. Each is painted by its name's kind at its listed size."""
import json
import os
import re

from lib.svgkit import Doc, Image
from sources import panels

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def wanted(sheet):
    """{name: (w, h)} for the sheet, from the skeletons and the requests."""
    out = {}
    path = os.path.join(ART, "spine", "regions.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
        for skel in data.values() if isinstance(data, dict) else data:
            if skel.get("sheet") != sheet:
                continue
            regions = skel.get("images", skel.get("regions", {}))
            if isinstance(regions, dict):
                items = regions.items()
            else:
                items = ((r["name"], r) for r in regions)
            for name, size in items:
                if isinstance(size, dict):
                    w, h = size.get("width", size.get("w")), size.get("height", size.get("h"))
                else:
                    w, h = size
                out[name] = (int(round(w)), int(round(h)))
    req = os.path.join(ART, "requests.txt")
    if os.path.exists(req):
        with open(req, encoding="utf-8") as fh:
            for line in fh:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                parts = [p.strip() for p in line.split(",", 3)]
                if len(parts) < 3:
                    continue
                m = re.fullmatch(r"(\d+)\s*[x\u00d7]\s*(\d+)", parts[2])
                if parts[0] == sheet and m:
                    out[parts[1]] = (int(m.group(1)), int(m.group(2)))
    return out


def images(sheet, scale, existing):
    out = []
    for name, (w, h) in sorted(wanted(sheet).items()):
        if name in existing:
            continue
        d = Doc(w / scale, h / scale, 0, 0, scale)
        panels.paint(d, name, w / scale, h / scale)
        out.append(Image(name, d))
    return out
