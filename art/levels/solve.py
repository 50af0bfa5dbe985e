#!/usr/bin/env python3
"""Design helper: plays a level's plan, proves the level needs the player, writes its solution.

    art/levels/solve.py 3-04            play the plan of src/3-04.lvl and report
    art/levels/solve.py 3-04 --write    also write solutions/3-04.txt
    art/levels/solve.py 3-04 --trace    print every cell the character reaches, with its step
    art/levels/solve.py 3-04 --search 2 look for plans of at most 2 moves put down before the start
    art/levels/solve.py all --write     every level

A plan (the "plan:" block of a level source) lists the player's actions in order, one a line:

    move AX AY BX BY     pick up the piece on (AX, AY) and put it down on (BX, BY): one move
    click X Y            click the switch on (X, Y): one move
    ff on | ff off       fast forward

Steps count from the player's first input, which comes levelsim.FIRST_INPUT steps into the
level (the level's timers have run that long); the written solutions count from the level's
first frame. Each action happens 60 steps (one second) after the one before (the first at
step 0), unless it starts with "step N:" (at step N) or "at X Y [xK] [+D]:" (D steps after
the character reaches (X, Y) for the K-th time). A move puts the piece down 20 steps after
picking it up; while fast forward is on, an action waits for the next frame edge (a
fast-forward frame is five steps).

This model is a quick sketch of the rules for drafting; the game's own core is the judge. The
targets, the fewest moves and the stored solutions come from tests/tools/level_solver, which runs
the real rules, and ShippedLevels replays every solution through them. A plan that clears in the
game can fail here where the sketch is simpler than the game (4-05, 4-09 and 7-07 today).
"""
import itertools
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from build_levels import tutorial_count  # noqa: E402
import levelkit  # noqa: E402
import levelsim  # noqa: E402

SOURCES = os.path.join(HERE, "src")
SOLUTIONS = os.path.join(HERE, "solutions")
GAP, DRAG = 60, 20
FAST_FORWARD = 5  # gameplay steps in a fast-forward frame
IDLE_STEPS = 12000  # 200 s of play: far beyond any clear


def level_index(name):
    paths = levelkit.level_files(SOURCES)
    return [os.path.splitext(os.path.basename(p))[0] for p in paths].index(name)


def resolve(level, index):
    """The plan as runner actions (step, kind, x, y). A delay written "+?" is the first
    delay (0 to 600 steps, by 5) with which the rest of the plan clears the level."""
    rows = list(level.plan or [])
    for number, row in enumerate(rows):
        if "+?" in row:
            options = [(k, d) for k in (range(1, 7) if "x?" in row else [1]) for d in range(0, 601, 10)]
            for lap, delay in options:
                chosen = row.replace("x?", "x%d" % lap).replace("+?", "+%d" % delay)
                trial = rows[:number] + [chosen] + rows[number + 1:]
                trial = [r.replace("+?", "+0") for r in trial]
                try:
                    actions = resolve_rows(level, index, trial)
                    if levelsim.play(level, actions, index, IDLE_STEPS).result == "cleared":
                        rows[number] = chosen
                        print("   plan line %d: %s" % (number + 1, chosen))
                        break
                except (levelsim.ScriptError, SystemExit):
                    continue
            else:
                raise SystemExit("%s: plan line %d: no delay clears the level" % (level.path, number + 1))
    return resolve_rows(level, index, rows)


def resolve_rows(level, index, rows):
    actions = []
    start = levelsim.FIRST_INPUT
    last = start - GAP
    ff_from = None  # the step fast forward went on, while it is on
    for number, row in enumerate(rows):
        when, _, what = row.rpartition(":")
        what = what.split()
        step = last + GAP
        if when.startswith("step"):
            step = start + int(when.split()[1])
        elif when.startswith("at"):
            m = re.fullmatch(r"at\s+(\d+)\s+(\d+)(?:\s+x(\d+))?(?:\s+\+(\d+))?", when.strip())
            if not m:
                raise SystemExit("%s: plan line %d: bad trigger \"%s\"" % (level.path, number + 1, when))
            x, y, nth, delay = int(m[1]), int(m[2]), int(m[3] or 1), int(m[4] or 0)
            out = levelsim.play(level, actions, index, IDLE_STEPS)
            hits = [s for s, ax, ay in out.arrivals if (ax, ay) == (x, y)]
            if len(hits) < nth:
                raise SystemExit("%s: plan line %d: the character reaches (%d, %d) only %d times" % (level.path, number + 1, x, y, len(hits)))
            step = hits[nth - 1] + 1 + delay
        if ff_from is not None:
            # under fast forward a frame is FAST_FORWARD steps: a player's input lands on its first
            step = ff_from + -(-(step - ff_from) // FAST_FORWARD) * FAST_FORWARD
        if what[0] == "move":
            ax, ay, bx, by = map(int, what[1:5])
            actions += [(step, "pick", ax, ay), (step + DRAG, "put", bx, by)]
        elif what[0] == "click":
            actions.append((step, "click", int(what[1]), int(what[2])))
        elif what[0] == "ff":
            actions.append((step, "ff " + what[1], 0, 0))
            if what[1] == "on" and ff_from is None:
                ff_from = step
            elif what[1] == "off":
                ff_from = None
        else:
            raise SystemExit("%s: plan line %d: unknown action \"%s\"" % (level.path, number + 1, what[0]))
        last = step
    return actions


def draw(level, sim=None):
    rows = []
    for y, row in enumerate(level.tiles):
        rows.append(" ".join(("@" if sim is None and (x, y) == level.start[:2] else c) for x, c in enumerate(row)))
    return "\n".join(rows)


def movable_cells(level):
    return [(x, y) for y, row in enumerate(level.tiles) for x, c in enumerate(row) if c in levelkit.MOVABLE]


def search(level, index, depth):
    """Plans of up to `depth` pieces moved before the start that clear the level."""
    empties = [(x, y) for y, row in enumerate(level.tiles) for x, c in enumerate(row)
               if c == "." and 0 < x < level.width - 1 and 0 < y < level.height - 1]
    found = []
    pieces = movable_cells(level)
    for n in range(1, depth + 1):
        for chosen in itertools.combinations(pieces, n):
            for targets in itertools.permutations(empties + list(chosen), n):
                if any(t in chosen and t != c for c, t in zip(chosen, targets)):
                    continue
                actions = []
                for (ax, ay), (bx, by) in zip(chosen, targets):
                    if (ax, ay) != (bx, by):
                        actions += [(levelsim.FIRST_INPUT, "pick", ax, ay), (levelsim.FIRST_INPUT, "put", bx, by)]
                if not actions:
                    continue
                try:
                    out = levelsim.play(level, actions, index, 4000)
                except levelsim.ScriptError:
                    continue
                if out.result == "cleared":
                    found.append((out.moves, actions))
        if found:
            break
    return found


def report(name, write=False, trace=False, depth=0):
    index = level_index(name)
    level = levelkit.read_level(os.path.join(SOURCES, name + ".lvl"))
    levelkit.check_level(level, index, tutorial_count())
    print("== %s (level %d) %dx%d  %s" % (name, index, level.width, level.height, level.titles.get("en")))
    idle = levelsim.play(level, [], index, IDLE_STEPS)
    ok = True
    if idle.result == "cleared":
        print("   FAIL: cleared with no action (%.1f s)" % idle.time)
        ok = False
    else:
        print("   no action: %s%s" % (idle.result, " (" + idle.death + ")" if idle.death else ""))
    if depth:
        found = search(level, index, depth)
        print("   search <= %d: %d plans; e.g. %s" % (depth, len(found), found[0] if found else "-"))
    if not level.plan:
        print("   no plan")
        return False
    actions = resolve(level, index)
    out = levelsim.play(level, actions, index, IDLE_STEPS)
    if trace:
        print("   " + " ".join("%d:(%d,%d)" % a for a in out.arrivals[:50]))
        print("   idle: " + " ".join("(%d,%d)" % a[1:] for a in idle.arrivals[:40]))
    print("   plan: %s  moves %d  time %.2f  steps %d  (targets %s, from level_solver)"
          % (out.result, out.moves, out.time, out.steps, level.targets))
    if out.result != "cleared":
        ok = False
        print("   FAIL: plan does not clear")
    if write and out.result == "cleared":
        os.makedirs(SOLUTIONS, exist_ok=True)
        with open(os.path.join(SOLUTIONS, name + ".txt"), "w", newline="\n") as f:
            f.write(levelsim.script_text(actions))
    return ok


def main(argv):
    names = [a for a in argv if not a.startswith("--")]
    depth = 0
    if "--search" in argv:
        depth = int(argv[argv.index("--search") + 1])
        names = [n for n in names if n != str(depth)]
    if names == ["all"]:
        names = [os.path.splitext(os.path.basename(p))[0] for p in levelkit.level_files(SOURCES)]
    bad = []
    for n in names:
        try:
            if not report(n, "--write" in argv, "--trace" in argv, depth):
                bad.append(n)
        except (SystemExit, levelsim.ScriptError) as e:
            print("   FAIL: %s" % e)
            bad.append(n)
    if bad:
        print("problems: " + " ".join(bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
