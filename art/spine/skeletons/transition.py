"""The loading curtain. Root at the centre of the screen.

"In": two curtain halves slide in from the sides and meet with a soft bump, then the caption
lozenge pops up with its four pips. Closed, they cover 3380 x 1740 design units, more than the
widest content band (2950 x 1536). "Out": the lozenge shrinks away and is parked far above the
screen (its caption stays where the bone ends), then the halves slide out.
"""
from spinekit import *

CLOSED = 0.6


def build():
    s = Skeleton("transition", sheet="Title")
    s.bone("curtain")
    s.bone("curtain_left", "curtain", x=-845)
    s.bone("curtain_right", "curtain", x=845)
    s.bone("text losenge", "curtain")
    for i, x in enumerate((-96, -32, 32, 96)):
        s.bone(f"pip{i}", "text losenge", x=x, y=88)

    half = dict(w=256, h=256, draw="one half of the loading curtain: deep purple cloth with soft vertical folds, "
                                  "its RIGHT edge a wavy, dripping slime hem (the half is mirrored for the right side)")
    s.slot("curtain_left", "curtain_left", Img("curtain_half", scale=(6.6, 6.8), **half))
    s.slot("curtain_right", "curtain_right", Img("curtain_half", scale=(-6.6, 6.8), **half))
    s.slot("losenge", "text losenge", Img("loader_losenge", 520, 230, y=20,
                                          draw="rounded lozenge plate behind the 'loading' caption and its pips"))
    for i in range(4):
        s.slot(f"loader_pip{i}", f"pip{i}", Img("loader_pipSmall"), Img("loader_pipBig"))

    off = 1700
    a = s.anim("In")
    a.move("curtain_left", (0, -off, 0, EASE_OUT), (0.45, 12, 0, SOFT), (CLOSED, 0, 0))
    a.move("curtain_right", (0, off, 0, EASE_OUT), (0.45, -12, 0, SOFT), (CLOSED, 0, 0))
    a.move("text losenge", (0, 0, 0), (CLOSED, 0, 0))
    a.size("text losenge", (0, 0, 0, STEP), (0.3, 0, 0, BACK_OUT), (CLOSED, 1, 1))
    a.turn("text losenge", (0, -8, EASE_OUT), (CLOSED, 0))

    a = s.anim("Out")
    a.size("text losenge", (0, 1, 1, EASE_IN), (0.2, 0, 0), (0.7, 0, 0))
    a.move("text losenge", (0, 0, 0, STEP), (0.2, 0, -3000), (0.7, 0, -3000))
    a.turn("text losenge", (0, 0), (0.7, 0))
    a.move("curtain_left", (0, 0, 0, STEP), (0.15, 0, 0, EASE_IN), (0.7, -off, 0))
    a.move("curtain_right", (0, 0, 0, STEP), (0.15, 0, 0, EASE_IN), (0.7, off, 0))
    return s
