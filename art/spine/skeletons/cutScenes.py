"""The cut scenes of a level. Root at the centre of the screen.

One skeleton holds the three scenes; each animation shrinks the other two scenes to nothing at
its first key, so only its own scene shows. The first ten views (the backdrop and the three
scenes) lie below the flying babies.
"Mouth": Glub, scared, shakes over a monstrous mouth that rises and snaps shut on him.
"Tentacle": two tentacles rise on either side of a scared Glub, wrap him and pull him down.
"Love": Glub and his sweetheart rush together, hug (the babies burst out), and a heart pops up
over them. Each last pose stays under the panel that follows.
"""
from spinekit import *

SCENES = ["mouthScene", "tentacleScene", "loveScene"]


def only(a, scene, end):
    for other in SCENES:
        f = 1 if other == scene else 0
        a.size(other, (0, f, f), (end, f, f))


def build():
    s = Skeleton("cutScenes", sheet="cutScenes")
    s.bone("backdrop")
    for name in SCENES:
        s.bone(name)
    s.bone("jawLower", "mouthScene", y=330)
    s.bone("mouthGlub", "mouthScene", y=-40)
    s.bone("jawUpper", "mouthScene", y=-330)
    s.bone("tentacleGlub", "tentacleScene")
    s.bone("tentacleLeft", "tentacleScene", x=-260, y=420)
    s.bone("tentacleRight", "tentacleScene", x=260, y=420)
    s.bone("loveGlub", "loveScene", x=-150, y=60)
    s.bone("loveSweetheart", "loveScene", x=150, y=60)
    s.bone("heart", "loveScene", y=-260)

    s.slot("backdrop", "backdrop", Img("cs_backdrop", 256, 256, scale=(14, 8),
                                       draw="dark purple vignette: see-through in the middle, "
                                            "deepening to nearly opaque at the edges"))
    scared = dict(w=300, h=300, draw="Glub the creature, eyes wide with fright, arms up, seen from the front")
    s.slot("jawLower", "jawLower", Img("cs_jaw", 700, 360, y=60, draw="lower jaw of a huge swamp monster: "
                                                                    "dark gums and pointed teeth pointing UP"))
    s.slot("mouthGlub", "mouthGlub", Img("cs_glubScared", **scared))
    s.slot("jawUpper", "jawUpper", Img("cs_jaw", 700, 360, y=-60, rotation=180,
                                       draw="lower jaw of a huge swamp monster: dark gums and pointed teeth pointing UP"))
    s.slot("tentacleGlub", "tentacleGlub", Img("cs_glubScared", **scared))
    curl = dict(w=220, h=560, draw="a green tentacle rising from its base at the bottom, its tip curling to the RIGHT")
    s.slot("tentacleLeft", "tentacleLeft", Img("cs_tentacle", y=-250, **curl))
    s.slot("tentacleRight", "tentacleRight", Img("cs_tentacle", y=-250, scale=(-1, 1), **curl))
    s.slot("loveGlub", "loveGlub", Img("cs_glubHappy", 300, 300, draw="Glub beaming with joy, arms open, facing RIGHT"))
    s.slot("loveSweetheart", "loveSweetheart",
           Img("cs_sweetheart", 300, 300, draw="Glub's sweetheart with a bow, arms open, facing LEFT"))
    s.slot("heart", "heart", Img("cs_heart", 220, 200, draw="big glossy red heart"))

    a = s.anim("Mouth")
    only(a, "mouthScene", 2.0)
    a.size("backdrop", (0, 0.6, 0.6, EASE_OUT), (0.4, 1, 1), (2.0, 1, 1))
    a.move("jawLower", (0, 0, 500, EASE_OUT), (0.7, 0, 0, STEP), (1.3, 0, 0, EASE_IN), (1.5, 0, -230, SOFT), (2.0, 0, -230))
    a.move("jawUpper", (0, 0, -900, EASE_OUT), (0.7, 0, 0, STEP), (1.3, 0, 0, EASE_IN), (1.5, 0, 260, SOFT), (2.0, 0, 260))
    a.turn("mouthGlub", (0, 0), (0.1, -8), (0.2, 8), (0.3, -8), (0.4, 8), (0.5, -8), (0.6, 8), (0.7, 0), (2.0, 0))
    a.size("mouthGlub", (0, 1, 1, STEP), (1.3, 1, 1, EASE_IN), (1.5, 0.3, 0.3), (1.6, 0, 0), (2.0, 0, 0))

    a = s.anim("Tentacle")
    only(a, "tentacleScene", 2.0)
    a.size("backdrop", (0, 0.6, 0.6, EASE_OUT), (0.4, 1, 1), (2.0, 1, 1))
    a.size("tentacleLeft", (0, 1, 0, EASE_OUT), (0.5, 1, 1.1, SOFT), (0.7, 1, 1), (2.0, 1, 1))
    a.size("tentacleRight", (0, 1, 0, EASE_OUT), (0.6, 1, 1.1, SOFT), (0.8, 1, 1), (2.0, 1, 1))
    a.turn("tentacleLeft", (0, -20, SOFT), (0.8, 10, EASE_IN), (1.1, 25), (2.0, 25))
    a.turn("tentacleRight", (0, 20, SOFT), (0.8, -10, EASE_IN), (1.1, -25), (2.0, -25))
    a.move("tentacleLeft", (0, 0, 0, STEP), (1.1, 0, 0, EASE_IN), (1.8, 0, 500), (2.0, 0, 500))
    a.move("tentacleRight", (0, 0, 0, STEP), (1.1, 0, 0, EASE_IN), (1.8, 0, 500), (2.0, 0, 500))
    a.turn("tentacleGlub", (0, 0), (0.15, -10), (0.3, 10), (0.45, -10), (0.6, 10), (0.75, 0), (2.0, 0))
    a.move("tentacleGlub", (0, 0, 0, STEP), (1.1, 0, 0, EASE_IN), (1.8, 0, 500), (2.0, 0, 500))
    a.size("tentacleGlub", (0, 1, 1, STEP), (1.1, 1, 1, EASE_IN), (1.8, 0.6, 0.6), (2.0, 0.6, 0.6))

    a = s.anim("Love")
    only(a, "loveScene", 2.2)
    a.size("backdrop", (0, 0.6, 0.6, EASE_OUT), (0.4, 1, 1), (2.2, 1, 1))
    a.move("loveGlub", (0, -900, 0, EASE_IN_OUT), (0.8, 40, 0, SOFT), (1.0, 0, 0), (2.2, 0, 0))
    a.move("loveSweetheart", (0, 900, 0, EASE_IN_OUT), (0.8, -40, 0, SOFT), (1.0, 0, 0), (2.2, 0, 0))
    a.turn("loveGlub", (0, 0, SOFT), (0.8, 10, SOFT), (1.2, 0), (2.2, 0))
    a.turn("loveSweetheart", (0, 0, SOFT), (0.8, -10, SOFT), (1.2, 0), (2.2, 0))
    a.size("heart", (0, 0, 0, STEP), (0.85, 0, 0, BACK_OUT), (1.3, 1, 1, SOFT), (1.75, 1.15, 1.15, SOFT), (2.2, 1, 1))
    a.event(0.8, "CharacterCollision")
    return s
