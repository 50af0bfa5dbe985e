#!/usr/bin/env python3
"""Draws the difficulty curve, docs/levels/curve.svg, from the solver's results.

For every level in game order: the fewest moves (proven, or the best plan found), the fastest
clear a person's hands play with its time target, and the kinds of tile it holds; each group's
median of the fewest moves as a line. Reads art/levels/solver_results.txt and the level sources;
Python 3, standard library only. The output is deterministic.

    art/levels/curve.py             # write docs/levels/curve.svg
    art/levels/curve.py --check     # fail when the written picture would change
"""
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelkit  # noqa: E402

RESULTS = os.path.join(HERE, "solver_results.txt")
OUT = os.path.join(HERE, "..", "..", "docs", "levels", "curve.svg")

# The kinds of tile, as the legend names them, and their letters.
KINDS = [
    ("movable arrow", "UDLR"),
    ("pill", "S"),
    ("fixed arrow", "NOPQ"),
    ("fixed pill", "V"),
    ("click switch", "G"),
    ("floor switch", "M"),
    ("cage", "I"),
    ("tentacle", "JK"),
    ("timer", "T"),
    ("hole", "H"),
    ("teleport", "WY"),
]
GROUPS = 8
LEFT, RIGHT, TOP = 130, 20, 74          # margins, in picture units
COLUMN = 11                             # one level's width
MOVES_HEIGHT, TIME_HEIGHT = 170, 110    # the two charts
ROW = 11                                # one kind of tile's row
GAP = 34                                # between the parts
GROUP_GAP = 8                           # between groups
MOVES_COLOUR, UNPROVEN_COLOUR, MEDIAN_COLOUR = "#3b7dd8", "#e08a1e", "#222222"
TIME_COLOUR, KIND_COLOUR, GRID_COLOUR = "#5aa469", "#7a4fa3", "#dddddd"
TARGET_COLOUR = "#222222"


def read_results():
    levels = []
    with open(RESULTS, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 12:
                raise SystemExit("Error : %s:%d: expected 12 tab-separated fields" % (RESULTS, number))
            name, moves, plan_moves, complete, exhausted, time = fields[:6]
            levels.append({"name": name, "moves": int(moves), "plan_moves": int(plan_moves),
                           "complete": complete == "yes", "exhausted": int(exhausted), "time": float(time)})
    return levels


def read_level(name):
    return levelkit.read_level(os.path.join(HERE, "src", name + ".lvl"))


def kinds_of(name):
    letters = set("".join(read_level(name).tiles))
    return [any(c in letters for c in chars) for _, chars in KINDS]


def x_of(index):
    return LEFT + index * COLUMN + (index // 10) * GROUP_GAP


def draw(levels):
    count = len(levels)
    width = x_of(count - 1) + COLUMN + RIGHT
    kinds_top = TOP + MOVES_HEIGHT + GAP + TIME_HEIGHT + GAP
    height = kinds_top + ROW * len(KINDS) + 40
    top_moves = max(6, max(l["plan_moves"] for l in levels) + 1)
    targets = [read_level(l["name"]).targets[1] for l in levels]
    top_time = max(10, int(max(max(l["time"] for l in levels), max(targets))) + 2)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="DejaVu Sans, sans-serif" font-size="11">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="#ffffff"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">Difficulty by level: fewest moves, fastest clear '
           'a person plays, kinds of tile</text>' % LEFT,
           '<text x="%d" y="40" fill="#555555">From art/levels/solver_results.txt (level_solver); '
           'drawn by art/levels/curve.py.</text>' % LEFT]

    def label(x, y, text, anchor="end", colour="#333333", extra=""):
        out.append('<text x="%d" y="%d" text-anchor="%s" fill="%s"%s>%s</text>' % (x, y, anchor, colour, extra, text))

    # Moves: a bar per level, hollow where unproven; each group's median as a line.
    base = TOP + MOVES_HEIGHT
    scale = MOVES_HEIGHT / top_moves
    for m in range(0, top_moves + 1):
        y = base - m * scale
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="%s"/>' % (LEFT - 4, y, width - RIGHT, y, GRID_COLOUR))
        label(LEFT - 8, y + 4, str(m))
    label(16, TOP + MOVES_HEIGHT // 2, "fewest moves", "start", extra=' font-weight="bold"')
    for i, l in enumerate(levels):
        x, h = x_of(i) + 1, l["moves"] * scale
        if l["complete"]:
            out.append('<rect x="%d" y="%.1f" width="%d" height="%.1f" fill="%s"/>' % (x, base - h, COLUMN - 2, h, MOVES_COLOUR))
        else:
            h = l["plan_moves"] * scale
            out.append('<rect x="%d.5" y="%.1f" width="%d" height="%.1f" fill="none" stroke="%s"/>'
                       % (x, base - h, COLUMN - 3, h, UNPROVEN_COLOUR))
    for g in range(GROUPS):
        group = levels[g * 10:(g + 1) * 10]
        if not group:
            continue
        median = statistics.median(l["moves"] for l in group)
        y = base - median * scale
        x1, x2 = x_of(g * 10), x_of(g * 10 + len(group) - 1) + COLUMN
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="%s" stroke-width="2"/>' % (x1, y, x2, y, MEDIAN_COLOUR))
        label((x1 + x2) // 2, y - 4, "median %g" % median, "middle", MEDIAN_COLOUR,
              ' font-size="9" font-weight="bold" stroke="#ffffff" stroke-width="3" paint-order="stroke"')
        label((x1 + x2) // 2, TOP - 14, "group %d" % (g + 1), "middle", extra=' font-weight="bold"')

    # Time: the fastest clear a person's hands play, seconds on the level clock; the time target.
    top = base + GAP
    base = top + TIME_HEIGHT
    scale = TIME_HEIGHT / top_time
    step = 5 if top_time > 20 else 2
    for s in range(0, top_time + 1, step):
        y = base - s * scale
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="%s"/>' % (LEFT - 4, y, width - RIGHT, y, GRID_COLOUR))
        label(LEFT - 8, y + 4, "%d s" % s)
    label(16, top + TIME_HEIGHT // 2, "fastest clear", "start", extra=' font-weight="bold"')
    for i, l in enumerate(levels):
        h = max(0.0, l["time"]) * scale
        out.append('<rect x="%d" y="%.1f" width="%d" height="%.1f" fill="%s"/>' % (x_of(i) + 1, base - h, COLUMN - 2, h, TIME_COLOUR))
        y = base - targets[i] * scale
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="%s" stroke-width="2"/>'
                   % (x_of(i), y, x_of(i) + COLUMN, y, TARGET_COLOUR))

    # Kinds of tile: a mark where the level holds one; the count under each column.
    for k, (kind, _) in enumerate(KINDS):
        y = kinds_top + k * ROW
        label(LEFT - 8, y + 9, kind)
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s"/>' % (LEFT - 4, y + ROW, width - RIGHT, y + ROW, GRID_COLOUR))
    for i, l in enumerate(levels):
        marks = kinds_of(l["name"])
        for k, present in enumerate(marks):
            if present:
                out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                           % (x_of(i) + 2, kinds_top + k * ROW + 2, COLUMN - 4, ROW - 4, KIND_COLOUR))
        label(x_of(i) + COLUMN // 2, kinds_top + len(KINDS) * ROW + 12, str(sum(marks)), "middle", extra=' font-size="8"')
    label(LEFT - 8, kinds_top + len(KINDS) * ROW + 12, "kinds", extra=' font-size="9"')

    legend_y = height - 10
    out.append('<rect x="%d" y="%d" width="10" height="10" fill="%s"/>' % (LEFT, legend_y - 9, MOVES_COLOUR))
    label(LEFT + 14, legend_y, "proven fewest moves", "start")
    out.append('<rect x="%d.5" y="%d.5" width="9" height="9" fill="none" stroke="%s"/>' % (LEFT + 150, legend_y - 9, UNPROVEN_COLOUR))
    label(LEFT + 164, legend_y, "unproven: best plan found", "start")
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (LEFT + 330, legend_y - 4, LEFT + 350, legend_y - 4, MEDIAN_COLOUR))
    label(LEFT + 354, legend_y, "group median", "start")
    out.append('<rect x="%d" y="%d" width="10" height="10" fill="%s"/>' % (LEFT + 450, legend_y - 9, TIME_COLOUR))
    label(LEFT + 464, legend_y, "fastest clear a person plays", "start")
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (LEFT + 640, legend_y - 4, LEFT + 660, legend_y - 4, TARGET_COLOUR))
    label(LEFT + 664, legend_y, "time target", "start")
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    levels = read_results()
    names = sorted(os.path.splitext(f)[0] for f in os.listdir(os.path.join(HERE, "src")) if f.endswith(".lvl"))
    if [l["name"] for l in levels] != names:
        raise SystemExit("Error : %s: one result per level source, in game order, is needed" % RESULTS)
    text = draw(levels)
    path = os.path.normpath(OUT)
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if check:
        if old != text:
            raise SystemExit("Error : %s is not drawn from the results: run art/levels/curve.py" % path)
        return
    if old != text:
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)
    print(path)


if __name__ == "__main__":
    main()
