#!/usr/bin/env python3
"""Writes skeleton fuzz seeds too large to keep in the repository into the folder given: bone
chains at and past the bone bound (parents first, and children first), and files one past the
slot, image, animation-record and object-key bounds. The bounds are read from SpineJson.h."""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "src/framework/spine/animation/SpineJson.h"


def bounds():
    found = dict(re.findall(r"MAX_(\w+) = (\d+);", HEADER.read_text()))
    return {name: int(value) for name, value in found.items()}


def chain(count, reverse=False):
    bones = [{"name": "b0"}] + [{"name": f"b{i}", "parent": f"b{i - 1}", "x": 1} for i in range(1, count)]
    if reverse:
        bones.reverse()
    return {"bones": bones, "slots": [{"name": "tip", "bone": f"b{count - 1}"}]}


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    b = bounds()
    seeds = {
        "bone-chain-at-bound": chain(b["BONES"]),
        "bone-chain-past-bound": chain(b["BONES"] + 1),
        "bone-chain-children-first": chain(b["BONES"], reverse=True),
        "slots-past-bound": {"bones": [], "slots": [{"name": f"s{i}"} for i in range(b["SLOTS"] + 1)]},
        "images-past-bound": {"bones": [], "slots": [], "skins": {"default": {
            f"s{i // 512}": {f"i{j}": {} for j in range(i, min(i + 512, b["IMAGES"] + 1))}
            for i in range(0, b["IMAGES"] + 1, 512)}}},
        "object-keys-past-bound": {"bones": [dict({"name": "b"}, **{f"k{i}": 0 for i in range(b["OBJECT_KEYS"])})],
                                   "slots": []},
        "records-past-bound": {"bones": [{"name": "b"}], "slots": [], "animations": {
            "a": {"bones": {"b": {"rotate": [{}] * (b["ANIMATION_RECORDS"] - 1)}}}}},
    }
    for name, value in seeds.items():
        (out / f"{name}.json").write_text(json.dumps(value, separators=(",", ":")))


if __name__ == "__main__":
    main()
