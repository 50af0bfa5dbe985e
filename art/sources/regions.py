"""Images the skeletons ask for (art/spine/regions.json, written by the skeleton tool) and
images other parts of the game request (art/requests.txt), for every name that no script
of the sheet draws already. Each is painted by its name's kind at its listed size."""
import json
import os
import re

from lib.svgkit import Doc, Image
from sources import panels, skeleton_art

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def wanted(sheet):
    """{name: (w, h)} for the sheet, from the skeletons and the requests."""
    out = {}
    path = os.environ.get("ART_REGIONS", os.path.join(ART, "spine", "regions.json"))
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
        for skel in data.values():
            if not isinstance(skel, dict) or skel.get("sheet") != sheet:
                continue
            for name, entry in skel["images"].items():
                w, h = entry["size"]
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
        draw = skeleton_art.DRAW.get(name)
        if draw:
            draw(d, w / scale, h / scale)
        else:
            panels.paint(d, name, w / scale, h / scale)
        out.append(Image(name, d, trim=name not in skeleton_art.UNTRIMMED))
    return out
