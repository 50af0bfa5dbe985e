"""Level sources: reading, checking and writing the game's level file.

A level source is a small text file (see README.md). `read_level` parses one and
`check_level` refuses anything the game's rules cannot play, naming the file and line.
`level_text` gives the one-line text the game reads.
"""
import os
import re

LETTERS = set("BDEGHIJKLMNOPQRSTUVWXY")
PASSABLE = set("DEHIJKLMNOPQRSUVWXY")  # everything but walls, click switches and timers
MOVABLE = set("UDRLS")
RING_SWITCHES = set("GMT")
HEADINGS = ("UP", "DOWN", "LEFT", "RIGHT", "NONE")
DECORATIONS = {"bitTentacle", "bitEyeStalk", "bitClaw", "bitHorn", "bitFin", "bitSpore"}
MAX_WIDTH, MAX_HEIGHT = 13, 9   # the largest grid that fits a 4:3 window under the interface
MAX_TARGET = 98                 # the counters stop at 99
FIRST_LEVEL_CELL = (5, 3)       # the only cell that takes a piece in the first level
LANGUAGES = ("en", "es", "jp")


class LevelError(Exception):
    def __init__(self, path, line, what):
        super().__init__("%s:%s: %s" % (path, line, what))


class Level:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.titles = {}
        self.start = None          # (x, y, heading)
        self.tutorial = -1
        self.targets = None        # (moves, seconds)
        self.decorations = []      # (name, x, y, angle)
        self.tiles = []            # rows of letters
        self.variants = None       # rows of variant characters, or None
        self.ground = None         # rows of ground codes, or None
        self.lines = {}            # key -> line number, for messages
        self.grid_lines = {}       # section -> first row's line number
        self.plan = None           # the designer's solution plan (solve.py), rows of text

    @property
    def width(self):
        return len(self.tiles[0]) if self.tiles else 0

    @property
    def height(self):
        return len(self.tiles)

    def fail(self, key, what):
        raise LevelError(self.path, self.lines.get(key, 1), what)

    def cell_line(self, section, y):
        return self.grid_lines.get(section, 1) + y


def read_level(path):
    level = Level(path)
    with open(path, encoding="utf-8") as f:
        raw = f.read().split("\n")
    section = None
    for number, line in enumerate(raw, 1):
        text = line.split("#", 1)[0].rstrip() if not line.lstrip().startswith("title") else line.rstrip()
        if not text.strip():
            continue
        if section and text.startswith(" "):
            row = text.strip()
            getattr(level, section).append(row)
            continue
        section = None
        if ":" not in text:
            raise LevelError(path, number, "expected \"key: value\", got \"%s\"" % text.strip())
        key, value = text.split(":", 1)
        key, value = key.strip(), value.strip()
        level.lines[key] = number
        if key in ("tiles", "variants", "ground", "plan"):
            if value:
                raise LevelError(path, number, "%s: the grid goes on the following indented lines" % key)
            setattr(level, key, [])
            level.grid_lines[key] = number + 1
            section = key
        elif key.startswith("title."):
            lang = key[6:]
            if lang not in LANGUAGES:
                raise LevelError(path, number, "unknown language \"%s\"" % lang)
            level.titles[lang] = value
        elif key == "start":
            parts = value.split()
            if len(parts) != 3 or not all(re.fullmatch(r"\d+", p) for p in parts[:2]):
                raise LevelError(path, number, "start: expected \"<column> <row> <heading>\"")
            level.start = (int(parts[0]), int(parts[1]), parts[2])
        elif key == "tutorial":
            if not re.fullmatch(r"-?\d+", value):
                raise LevelError(path, number, "tutorial: expected a whole number")
            level.tutorial = int(value)
        elif key == "targets":
            parts = value.split()
            if len(parts) != 2 or not all(re.fullmatch(r"\d+", p) for p in parts):
                raise LevelError(path, number, "targets: expected \"<moves> <seconds>\"")
            level.targets = (int(parts[0]), int(parts[1]))
        elif key == "decor":
            for entry in filter(None, (e.strip() for e in value.split(";"))):
                parts = entry.split()
                if len(parts) != 4 or not all(re.fullmatch(r"-?\d+", p) for p in parts[1:]):
                    raise LevelError(path, number, "decor: expected \"<image> <x> <y> <degrees>\", got \"%s\"" % entry)
                level.decorations.append((parts[0], int(parts[1]), int(parts[2]), int(parts[3])))
        else:
            raise LevelError(path, number, "unknown key \"%s\"" % key)
    return level


def check_level(level, index, tutorial_count):
    """Refuses a level the game cannot play; returns nothing."""
    L = level
    for lang in LANGUAGES:
        t = L.titles.get(lang)
        if t is None:
            L.fail("tiles", "no title.%s" % lang)
        if not t or t != t.strip() or any(c in t for c in "&<>\n\r\t"):
            L.fail("title." + lang, "title.%s must be one line of text with no surrounding blanks and no & < >" % lang)
    if not L.tiles:
        L.fail("tiles", "no tiles")
    w, h = L.width, L.height
    for y, row in enumerate(L.tiles):
        if len(row) != w:
            raise LevelError(L.path, L.cell_line("tiles", y), "row %d has %d cells, the first row %d" % (y, len(row), w))
        for x, c in enumerate(row):
            if c not in LETTERS and c != ".":
                raise LevelError(L.path, L.cell_line("tiles", y), "cell (%d, %d): no tile kind \"%s\"" % (x, y, c))
    if w < 3 or h < 3 or w > MAX_WIDTH or h > MAX_HEIGHT:
        L.fail("tiles", "grid %d x %d: sizes run from 3 x 3 to %d x %d" % (w, h, MAX_WIDTH, MAX_HEIGHT))
    for section in ("variants", "ground"):
        rows = getattr(L, section)
        if rows is None:
            continue
        if len(rows) != h:
            L.fail(section, "%s has %d rows, the tiles %d" % (section, len(rows), h))
        for y, row in enumerate(rows):
            if len(row) != w:
                raise LevelError(L.path, L.cell_line(section, y), "%s row %d has %d cells, the tiles %d" % (section, y, len(row), w))
            for x, c in enumerate(row):
                if not (c.isascii() and (c.isalnum() or c == ".")):
                    raise LevelError(L.path, L.cell_line(section, y), "%s (%d, %d): \"%s\" is not a letter or digit" % (section, x, y, c))
    grid = cells(L)
    ground = ground_codes(L, index)
    teleports = {"W": [], "Y": []}
    for y in range(h):
        for x in range(w):
            c, v = grid[y][x]
            line = L.cell_line("tiles", y)
            ring = x in (0, w - 1) or y in (0, h - 1)
            if ring and c in PASSABLE:
                raise LevelError(L.path, line, "open border: passable cell \"%s\" at (%d, %d)" % (c, x, y))
            if ring and c in RING_SWITCHES:
                raise LevelError(L.path, line, "switch \"%s\" on the outer ring at (%d, %d)" % (c, x, y))
            if ring and c in MOVABLE:
                raise LevelError(L.path, line, "movable piece \"%s\" on the outer ring at (%d, %d)" % (c, x, y))
            if c == "T" and not ("1" <= v <= "9"):
                raise LevelError(L.path, L.cell_line("variants", y), "timer at (%d, %d): period \"%s\" must be 1 to 9 seconds" % (x, y, v))
            if c == "H" and ground[y][x] != "0":
                raise LevelError(L.path, L.cell_line("ground", y), "hole at (%d, %d) must keep ground code 0" % (x, y))
            if c in teleports:
                teleports[c].append((x, y))
    for c, at in teleports.items():
        if len(at) > 1:
            L.fail("tiles", "more than one \"%s\"" % c)
    if bool(teleports["W"]) != bool(teleports["Y"]):
        L.fail("tiles", "\"%s\" without its partner" % ("W" if teleports["W"] else "Y"))
    for c, at in teleports.items():
        for x, y in at:
            if not any(grid[y + dy][x + dx][0] in PASSABLE for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                raise LevelError(L.path, L.cell_line("tiles", y), "teleport \"%s\" at (%d, %d) is walled in: the character would leave it into a wall" % (c, x, y))
    if L.start is None:
        L.fail("tiles", "no start")
    sx, sy, heading = L.start
    if heading not in HEADINGS:
        L.fail("start", "heading \"%s\" is not one of %s" % (heading, ", ".join(HEADINGS)))
    if not (0 <= sx < w and 0 <= sy < h) or grid[sy][sx][0] not in PASSABLE:
        L.fail("start", "start cell (%d, %d) is not a passable cell of the grid" % (sx, sy))
    dx, dy = {"UP": (0, -1), "DOWN": (0, 1), "LEFT": (-1, 0), "RIGHT": (1, 0), "NONE": (0, 0)}[heading]
    if grid[sy + dy][sx + dx][0] not in PASSABLE:
        L.fail("start", "start heading %s leads into the impassable cell (%d, %d)" % (heading, sx + dx, sy + dy))
    if not (-1 <= L.tutorial <= tutorial_count - 1):
        L.fail("tutorial", "tutorial %d outside -1 to %d" % (L.tutorial, tutorial_count - 1))
    if L.targets is None:
        L.fail("tiles", "no targets")
    if not all(0 <= t <= MAX_TARGET for t in L.targets):
        L.fail("targets", "targets must lie in 0 to %d (the counters stop at 99)" % MAX_TARGET)
    if not any(c == "X" for row in grid for c, _ in row):
        L.fail("tiles", "no exit")
    for name, _x, _y, _a in L.decorations:
        if name not in DECORATIONS:
            L.fail("decor", "unknown decoration \"%s\" (one of %s)" % (name, ", ".join(sorted(DECORATIONS))))
    if index == 0:
        fx, fy = FIRST_LEVEL_CELL
        if grid[fy][fx][0] != "E":
            L.fail("tiles", "the first level takes pieces only on (%d, %d): that cell must be empty" % (fx, fy))


def cells(level):
    """Rows of (letter, variant)."""
    out = []
    for y, row in enumerate(level.tiles):
        r = []
        for x, c in enumerate(row):
            c = "E" if c == "." else c
            v = level.variants[y][x] if level.variants else "."
            if v == ".":
                v = "1" if c == "H" else "0"
            r.append((c, v))
        out.append(r)
    return out


def ground_codes(level, index):
    """Rows of ground codes: given, or the group's floor pattern (walls and holes bare)."""
    if level.ground is not None:
        return [[("0" if g == "." else g) for g in row] for row in level.ground]
    group = index // 10
    pair = ("1", "2") if group % 2 == 0 else ("3", "4")
    out = []
    for y, row in enumerate(level.tiles):
        r = []
        for x, c in enumerate(row):
            if c in ("B", "H"):
                r.append("0")
            else:
                r.append(pair[(x + y) % 2])
        out.append(r)
    return out


def level_text(level, index):
    grid = cells(level)
    codes = "".join(c + v for row in grid for c, v in row)
    ground = "".join("".join(row) for row in ground_codes(level, index))
    sx, sy, heading = level.start
    fields = [codes, str(sx), str(sy), str(level.width), str(level.height), heading, ground]
    if level.decorations:
        fields.append(":".join("%s_%d_%d_%d" % d for d in level.decorations))
    return ",".join(fields)


def level_files(folder):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".lvl"))
    return [os.path.join(folder, n) for n in names]


def levels_xml(levels):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<data>"]
    for i, level in enumerate(levels):
        moves, seconds = level.targets
        out.append('  <level targetMoves="%d" targetTime="%d" tutorial="%d">%s</level>' % (moves, seconds, level.tutorial, level_text(level, i)))
    out.append("</data>")
    return "\n".join(out) + "\n"


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def with_titles(localisation, titles):
    """The localisation text with its level-title section replaced; everything else kept byte for byte."""
    m = re.search(r"( *)<levelTitles>.*?</levelTitles>", localisation, re.S)
    if not m:
        raise ValueError("no <levelTitles> section")
    indent = m.group(1)
    inner = "".join("\n%s  <levelTitle>%s</levelTitle>" % (indent, xml_escape(t)) for t in titles)
    section = "%s<levelTitles>%s\n%s</levelTitles>" % (indent, inner, indent)
    return localisation[:m.start()] + section + localisation[m.end():]
