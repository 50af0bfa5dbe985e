"""A small vocabulary for describing skeletons, turned into skeleton files.

Descriptions are written the way the screen shows them: design units, x right, y DOWN,
angles in degrees CLOCKWISE. The writer converts to the file format (y up, counter-clockwise).

    s = Skeleton("transition", sheet="Title")
    s.bone("curtain_l", x=-800)
    s.slot("curtain_l", "curtain_l", Img("curtain_half", 256, 256, scale=(6.5, 7)))
    s.box("play_hitArea", "play", rect(-175, -55, 350, 110))
    a = s.anim("In")
    a.move("curtain_l", (0, -1600, 0, EASE_IN), (0.6, 0, 0))
    a.event(0.3, "ProgressEvent", "ReachedRefreshPoint")

Keys are tuples: move (time, x, y[, curve]); turn (time, degrees[, curve]);
size (time, sx, sy[, curve]); show (time, image). Moves and turns are offsets from the bone's
setup pose, sizes are factors of its setup scale. A curve shapes the segment that starts at its key.
"""

# Bezier ease curves (two control points of a curve from (0, 0) to (1, 1)).
EASE_IN_OUT = [0.42, 0, 0.58, 1]
EASE_OUT = [0.15, 0.6, 0.35, 1]
EASE_IN = [0.55, 0, 0.85, 0.4]
BACK_OUT = [0.3, 1.55, 0.6, 1]     # overshoots, then settles: pops
SOFT = [0.3, 0, 0.7, 1]
STEP = "stepped"
LINEAR = None


def rect(x, y, w, h):
    """A box polygon in screen terms (y down) from its top-left corner and size."""
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def centred(w, h, cx=0, cy=0):
    return rect(cx - w / 2, cy - h / 2, w, h)


class Img:
    """A region image: its sheet name, pixel size (None: take it from the sheet) and its
    placement in the slot (offset, turn, scale)."""

    def __init__(self, name, w=None, h=None, x=0, y=0, rotation=0, scale=(1, 1), draw=None):
        self.name, self.w, self.h = name, w, h
        self.x, self.y, self.rotation, self.scale = x, y, rotation, scale
        self.draw = draw  # a few words for whoever draws it


class Skeleton:
    def __init__(self, name, sheet, about=""):
        self.name, self.sheet, self.about = name, sheet, about
        self.bones, self.slots, self.sets, self.anims = [], [], {}, {}
        self._bone_names = set()

    def bone(self, name, parent=None, x=0, y=0, rotation=0, scale=(1, 1)):
        assert name not in self._bone_names, f"{self.name}: bone {name} twice"
        assert parent is None or parent in self._bone_names, f"{self.name}: bone {name}: parent {parent} first"
        self._bone_names.add(name)
        self.bones.append(dict(name=name, parent=parent, x=x, y=y, rotation=rotation, scale=scale))
        return name

    def slot(self, name, bone, *images, setup=True):
        """A slot on a bone showing the first image at setup (unless setup=False); the other
        images are the ones it may switch to."""
        assert bone in self._bone_names, f"{self.name}: slot {name}: no bone {bone}"
        assert name not in self.sets, f"{self.name}: slot {name} twice"
        self.slots.append(dict(name=name, bone=bone, attachment=images[0].name if setup and images else None))
        self.sets[name] = ("region", list(images))
        return name

    def box(self, name, bone, polygon):
        """A clickable bounding box (no image) in the bone's space, screen terms."""
        assert bone in self._bone_names, f"{self.name}: box {name}: no bone {bone}"
        self.slots.append(dict(name=name, bone=bone, attachment=name))
        self.sets[name] = ("boundingbox", polygon)
        return name

    def anim(self, name):
        assert name not in self.anims, f"{self.name}: animation {name} twice"
        a = Animation(self, name)
        self.anims[name] = a
        return a

    def regions(self):
        """Every region image name with its size (None when the sheet supplies it)."""
        out = {}
        for kind, images in self.sets.values():
            if kind != "region":
                continue
            for img in images:
                out.setdefault(img.name, (img.w, img.h, img.draw))
        return out


class Animation:
    def __init__(self, skeleton, name):
        self.skeleton, self.name = skeleton, name
        self.bones, self.slots, self.events = {}, {}, []

    def _timeline(self, bone, kind, keys):
        assert bone in self.skeleton._bone_names, f"{self.skeleton.name}/{self.name}: no bone {bone}"
        times = [k[0] for k in keys]
        assert times == sorted(times) and len(set(times)) == len(times), f"{self.name}/{bone}: key times"
        self.bones.setdefault(bone, {})[kind] = list(keys)
        return self

    def move(self, bone, *keys):
        return self._timeline(bone, "translate", keys)

    def turn(self, bone, *keys):
        return self._timeline(bone, "rotate", keys)

    def size(self, bone, *keys):
        return self._timeline(bone, "scale", keys)

    def show(self, slot, *keys):
        assert slot in self.skeleton.sets, f"{self.skeleton.name}/{self.name}: no slot {slot}"
        self.slots[slot] = list(keys)
        return self

    def event(self, time, name, string=None, int_=None, float_=None):
        self.events.append((time, name, string, int_, float_))
        return self

    def hold(self, bone, kind, value, end):
        """Keeps a bone at one value (offset or factor) from 0 to end."""
        if kind == "translate":
            return self.move(bone, (0, value[0], value[1]), (end, value[0], value[1]))
        if kind == "scale":
            return self.size(bone, (0, value[0], value[1]), (end, value[0], value[1]))
        return self.turn(bone, (0, value), (end, value))
