"""A step-exact model of a level in play, for designing levels and writing their solutions.

It follows the game's rules and the test runner's play loop: one gameplay step per frame
(five under fast forward), the frame step 1/60 s. Steps count from the level's first frame,
when its timers start; the character sleeps through its entrance until the player's first
input at FIRST_INPUT, and no action comes before it. The character's body animation runs on
one clock as the character view plays it (the entrance, then the teleport's way in and out,
30 frames a second, frame counts from the character sheet), and a teleport lasts as long as
its animation. The game's own core stays the judge: tests/game/levels replays every written
solution through it.
"""
import os
import re

import levelkit

DT = 1.0 / 60.0
FIRST_INPUT = 60  # the solutions' first input, a second in (LevelRunner::SOLUTION_FIRST_INPUT_STEP)
START_SPEED, POWER_UP_SPEED = 1.5, 6.0
VECTORS = {"UP": (0, -1), "DOWN": (0, 1), "LEFT": (-1, 0), "RIGHT": (1, 0), "NONE": (0, 0)}
# heading -> (first try, second try, otherwise): clockwise, counter-clockwise, reverse
TURNS = {"UP": ("RIGHT", "LEFT", "DOWN"), "DOWN": ("LEFT", "RIGHT", "UP"),
         "RIGHT": ("DOWN", "UP", "LEFT"), "LEFT": ("UP", "DOWN", "RIGHT")}
ARROWS = {"U": "UP", "P": "UP", "D": "DOWN", "Q": "DOWN", "L": "LEFT", "O": "LEFT", "R": "RIGHT", "N": "RIGHT"}


SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "spritesheets",
                     "Interactives_twoThirds.xml")
FRAME_TIME = 1.0 / 30


def sheet_frames(prefix):
    with open(SHEET, encoding="utf-8") as f:
        names = re.findall(r'<SubTexture name="([^"]*)"', f.read())
    return sum(1 for n in names if n.startswith(prefix))


class Clock:
    """The character view's body animation: one elapsed time across animations, frames
    shown FRAME_TIME each; a one-shot animation ends one frame time after its last frame."""

    def __init__(self, length, looping):
        self.elapsed = 0.0
        self.change(length, looping)

    def change(self, length, looping, reverse=False):
        self.length, self.looping, self.reverse = length, looping, reverse
        self.index = length if reverse else 0
        self.done = False

    def update(self, seconds):
        """Advances; True when a one-shot animation ended in this update."""
        if self.done:
            return False
        self.elapsed += seconds
        while self.elapsed > FRAME_TIME:
            self.elapsed -= FRAME_TIME
            if not self.reverse:
                if not self.looping and self.index + 1 == self.length:
                    self.done = True
                    return True
                self.index = (self.index + 1) % self.length
            else:
                if not self.looping and self.index == 0:
                    self.done = True
                    return True
                self.index = (self.index - 1) % self.length
        return False


class Cell:
    __slots__ = ("letter", "variant", "active", "timer")

    def __init__(self, letter, variant):
        self.letter = letter
        self.variant = variant
        self.active = letter != "K"
        self.timer = 0.0


class Outcome:
    def __init__(self):
        self.result = "running"   # cleared, died, running
        self.death = ""
        self.moves = 0
        self.time = 0.0
        self.steps = 0
        self.frames = 0
        self.arrivals = []        # (step, x, y) each time the character reaches a cell


class ScriptError(Exception):
    pass


class Sim:
    def __init__(self, level, index=1):
        grid = levelkit.cells(level)
        self.w, self.h = level.width, level.height
        self.index = index
        self.tutorial = level.tutorial
        self.tiles = [[Cell(c, v) for c, v in row] for row in grid]   # tiles[y][x]
        self.timers = [self.tiles[y][x] for y in range(self.h) for x in range(self.w) if grid[y][x][0] == "T"]
        self.timer_at = {id(self.tiles[y][x]): (x, y) for y in range(self.h) for x in range(self.w) if grid[y][x][0] == "T"}
        sx, sy, heading = level.start
        self.x, self.y = sx, sy
        self.set_dir(heading)
        self.ratio = 0.0
        self.speed = START_SPEED
        self.waiting = False
        self.teleporting = False
        self.exit_point = None
        self.stage = 0            # 1 teleport-in playing, 2 teleport-out playing
        self.frames = {k: sheet_frames(p) for k, p in (("entrance", "GlubDude Entrance Final_"),
                                                       ("body", "GlubDude Final_"),
                                                       ("teleport", "GlubDude Teleport_"))}
        self.clock = Clock(self.frames["entrance"], False)
        self.ready = False        # the entrance is over
        self.going = False        # the first input has come
        self.ended = False
        self.paused = False
        self.ff = False
        self.carried = None
        self.carried_from = None
        self.out = Outcome()
        self.out.arrivals.append((0, sx, sy))

    # --- the level model
    def tile(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.tiles[y][x]
        return None

    def passable(self, x, y):
        t = self.tile(x, y)
        return t is not None and t.letter in levelkit.PASSABLE

    def find(self, letter):
        found = None
        for x in range(self.w):
            for y in range(self.h):
                if self.tiles[y][x].letter == letter:
                    found = (x, y)
                    break
        return found

    def flip_around(self, x, y):
        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            t = self.tile(x + dx, y + dy)
            if t is not None and t.letter in "IJK":
                t.active = not t.active

    # --- the character
    def set_dir(self, d):
        self.dir = d
        self.dx, self.dy = VECTORS.get(d, (0, 0))

    def started(self):
        return self.going

    def char_update(self):
        if self.ended or self.teleporting or not self.started():
            return
        self.ratio = DT * self.speed + self.ratio
        if self.ratio >= 1 or self.dir == "NONE" or self.waiting:
            self.ratio = 0.0
            self.reached()

    def reached(self):
        if not self.waiting:
            self.x += self.dx
            self.y += self.dy
            self.out.arrivals.append((self.out.steps, self.x, self.y))
        self.check()
        if not self.teleporting:
            self.find_next()

    def check(self):
        t = self.tile(self.x, self.y)
        if t is None:
            return
        L = t.letter
        if L in "WY":
            exit_point = self.find("Y" if L == "W" else "W")
            if exit_point is None:
                return
            self.exit_point = exit_point
            self.teleporting = True
            self.stage = 1
            self.clock.change(self.frames["teleport"], False)
            return
        if L == "X":
            self.end("cleared")
            return
        if L in ARROWS:
            d = ARROWS[L]
            vx, vy = VECTORS[d]
            if self.passable(self.x + vx, self.y + vy):
                self.set_dir(d)
        if L in "SV":
            self.speed = POWER_UP_SPEED
        if L == "M":
            self.flip_around(self.x, self.y)
        self.waiting = L == "I" and t.active
        if L == "H":
            jumps = False
            if self.speed == POWER_UP_SPEED:
                lx, ly = self.x + self.dx, self.y + self.dy
                outside = not (0 <= lx < self.w and 0 <= ly < self.h)
                landing = self.tile(lx, ly)
                jumps = outside or (landing.letter in levelkit.PASSABLE and landing.letter != "H")
            if not jumps:
                self.end("died", "H")
        elif L in "JK" and t.active:
            self.end("died", L)

    def end(self, result, death=""):
        self.ended = True
        if self.out.result == "running":
            self.out.result = result
            self.out.death = death
        self.paused = True

    def find_next(self):
        if self.dir in TURNS and not self.passable(self.x + self.dx, self.y + self.dy):
            first, second, back = TURNS[self.dir]
            if self.passable(self.x + VECTORS[first][0], self.y + VECTORS[first][1]):
                self.set_dir(first)
            elif self.passable(self.x + VECTORS[second][0], self.y + VECTORS[second][1]):
                self.set_dir(second)
            else:
                self.set_dir(back)
            if self.speed == POWER_UP_SPEED:
                self.speed = START_SPEED

    # --- the player
    def act(self, kind, x=0, y=0):
        where = " at (%d, %d)" % (x, y)
        if self.out.steps < FIRST_INPUT:
            raise ScriptError("an action before the first input at step %d" % FIRST_INPUT + where)
        inside = 1 <= x <= self.w - 2 and 1 <= y <= self.h - 2
        if kind == "pick":
            t = self.tile(x, y)
            if self.carried is not None or t is None or t.letter not in levelkit.MOVABLE or not inside:
                raise ScriptError("nothing to pick up" + where)
            self.carried, self.carried_from = t, (x, y)
            self.tiles[y][x] = Cell("E", "0")
            self.out.moves = min(self.out.moves + 1, 99)
        elif kind == "put":
            t = self.tile(x, y)
            ok = self.carried is not None and t is not None and t.letter == "E" and inside
            if self.index == 0 and (x, y) != levelkit.FIRST_LEVEL_CELL:
                ok = False
            if not ok:
                raise ScriptError("cannot put down" + where)
            self.tiles[y][x] = self.carried
            self.carried = None
        elif kind == "click":
            t = self.tile(x, y)
            if self.tutorial >= 0 and inside and t.letter != "G":
                return  # a press that moves the tutorial on (its holds are not modelled here)
            if t is None or t.letter != "G" or not inside:
                raise ScriptError("no click switch" + where)
            self.out.moves = min(self.out.moves + 1, 99)
            self.flip_around(x, y)
        elif kind == "ff on":
            self.ff = True
        elif kind == "ff off":
            self.ff = False

    # --- the play loop
    def step(self, actions):
        if not self.going and self.ready and self.out.steps >= FIRST_INPUT:
            self.going = True
        while actions and actions[0][0] <= self.out.steps:
            _, kind, x, y = actions.pop(0)
            self.act(kind, x, y)
        for t in self.timers:
            t.timer += DT
            if t.timer > float(t.variant):
                t.timer = 0.0
                self.flip_around(*self.timer_at[id(t)])
        self.char_update()
        # the character view, after the step
        if self.clock.update(DT):
            if not self.ready:
                self.ready = True
                self.clock.change(self.frames["body"], True)
            elif self.stage == 1:
                self.stage = 2
                self.x, self.y = self.exit_point
                self.out.arrivals.append((self.out.steps, self.x, self.y))
                self.clock.change(self.frames["teleport"], False, reverse=True)
            elif self.stage == 2:
                self.stage = 0
                self.teleporting = False
                self.find_next()
                self.clock.change(self.frames["body"], True)
        self.out.steps += 1

    def frame(self, actions):
        if self.paused:
            return
        self.step(actions)
        if self.going:
            self.out.time = min(self.out.time + DT, 99.0)
        if self.ff:
            for _ in range(4):
                self.step(actions)
        self.out.frames += 1

    def run(self, actions, max_steps=20000):
        actions = sorted(actions, key=lambda a: a[0])
        while not self.paused and self.out.steps < max_steps:
            self.frame(actions)
        return self.out


def play(level, actions, index=1, max_steps=20000):
    return Sim(level, index).run(list(actions), max_steps)


def script_text(actions):
    lines = []
    for step, kind, x, y in sorted(actions, key=lambda a: a[0]):
        if kind.startswith("ff"):
            lines.append("%d %s" % (step, kind))
        else:
            lines.append("%d %s %d %d" % (step, kind, x, y))
    return "\n".join(lines) + "\n"
