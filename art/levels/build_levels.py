#!/usr/bin/env python3
"""Writes assets/level/Levels.xml and the level titles of the three localisation files
from the level sources in art/levels/src/.

    art/levels/build_levels.py           check every source, then write
    art/levels/build_levels.py --check   check, and fail when a written file would change

Standard library only. A level that breaks a rule stops the build with "<file>:<line>: <what>".
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelkit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCES = os.path.join(HERE, "src")
LEVELS_XML = os.path.join(ROOT, "assets", "level", "Levels.xml")
TUTORIALS_XML = os.path.join(ROOT, "assets", "config", "tutorials.xml")
LOCALISATION = os.path.join(ROOT, "assets", "config", "localisation_%s.xml")
LEVEL_COUNT = 80
DEFAULT_TUTORIALS = 5


def tutorial_count():
    """Tutorials in the tutorial file (the five of the first levels until it exists)."""
    if not os.path.exists(TUTORIALS_XML):
        return DEFAULT_TUTORIALS
    with open(TUTORIALS_XML, encoding="utf-8") as f:
        text = re.sub(r"<!--.*?-->", "", f.read(), flags=re.S)
    return len(re.findall(r"<tutorial[\s>]", text))


def build():
    paths = levelkit.level_files(SOURCES)
    if len(paths) != LEVEL_COUNT:
        raise levelkit.LevelError(SOURCES, 0, "%d level sources, %d needed" % (len(paths), LEVEL_COUNT))
    count = tutorial_count()
    levels = []
    for i, path in enumerate(paths):
        level = levelkit.read_level(path)
        levelkit.check_level(level, i, count)
        levels.append(level)
    outputs = {LEVELS_XML: levelkit.levels_xml(levels)}
    for lang in levelkit.LANGUAGES:
        path = LOCALISATION % lang
        with open(path, encoding="utf-8", newline="") as f:
            outputs[path] = levelkit.with_titles(f.read(), [lv.titles[lang] for lv in levels])
    return outputs


def main(argv):
    check = "--check" in argv
    try:
        outputs = build()
    except levelkit.LevelError as e:
        print("Error : %s" % e, file=sys.stderr)
        return 1
    stale = []
    for path, text in outputs.items():
        data = text.encode("utf-8")
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "wb") as f:
                f.write(data)
            print("wrote %s" % os.path.relpath(path, ROOT))
    if stale:
        print("Error : out of date, run art/levels/build_levels.py: %s" % ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
