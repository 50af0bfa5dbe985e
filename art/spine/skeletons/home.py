"""The title screen. Root at the centre of the screen, 100 design units lower.

The first ten views are the scenery that the flying babies pass in front of: a glow behind
the title, two hills, four reeds and three clouds. In front: the title, the crown (shown only
when every level is cleared: the "_complete" animations), the play button and its prompt.
"title_in" drops the title in and pops the button, "title_loop" keeps everything gently
alive, "title_out" throws the title up and sinks the rest.
"""
from spinekit import *

REEDS = [(-1180, 520, -6), (-980, 560, 4), (1010, 550, -3), (1200, 510, 6)]
CLOUDS = [("cloud_green", -900, -700, 1.1), ("cloud_red", 880, -620, 0.9), ("cloud_green", 1250, -200, 0.7)]


def build():
    s = Skeleton("home", sheet="Title")
    s.bone("scene")
    s.bone("glow", "scene", y=-420)
    s.bone("hill_left", "scene", x=-700, y=560)
    s.bone("hill_right", "scene", x=700, y=600)
    for i, (x, y, r) in enumerate(REEDS):
        s.bone(f"reed{i}", "scene", x=x, y=y, rotation=r)
    for i, (img, x, y, sc) in enumerate(CLOUDS):
        s.bone(f"cloud{i}", "scene", x=x, y=y, scale=(sc, sc))
    s.bone("title", "scene", y=-470)
    s.bone("crown", "title", x=600, y=-170, rotation=18)
    s.bone("play", "scene", y=250)
    s.bone("playButtonPrompt", "play", x=290)

    s.slot("glow", "glow", Img("home_glow", 256, 256, scale=(6, 4),
                               draw="soft round glow, warm yellow centre fading to fully transparent edges"))
    hill = dict(w=512, h=200, draw="rounded grassy hill top with a few pebbles, flat bottom edge")
    s.slot("hill_left", "hill_left", Img("home_hill", scale=(2.6, 2), **hill))
    s.slot("hill_right", "hill_right", Img("home_hill", scale=(-2.4, 1.8), **hill))
    for i in range(len(REEDS)):
        s.slot(f"reed{i}", f"reed{i}", Img("home_reed", 80, 300, y=-130,
                                           draw="tall swamp reed with a brown cattail head; its base at the bottom"))
    for i, (img, x, y, sc) in enumerate(CLOUDS):
        s.slot(f"cloud{i}", f"cloud{i}", Img(img))
    s.slot("title", "title", Img("title_murkwiggle"))
    s.slot("crown", "crown", Img("home_crown", 260, 200, draw="small golden crown with three points and gems"))
    s.slot("playButton", "play", Img("home_playButton", 440, 160,
                                      draw="rounded button plate, darker rim, for a cyan 'play' label on top"))
    s.slot("playPrompt", "playButtonPrompt", Img("button_a"), Img("key_space"))
    s.box("play_hitArea", "play", centred(460, 170))

    for complete in (False, True):
        suffix = "_complete" if complete else ""
        crown = 1 if complete else 0

        a = s.anim("title_in" + suffix)
        a.move("title", (0, 0, -1100, EASE_OUT), (0.7, 0, 25, SOFT), (0.9, 0, 0))
        a.turn("title", (0, -6, SOFT), (0.7, 2, SOFT), (0.9, 0))
        a.size("glow", (0, 0.2, 0.2, EASE_OUT), (0.8, 1, 1))
        a.move("hill_left", (0, 0, 500, EASE_OUT), (0.6, 0, 0))
        a.move("hill_right", (0, 0, 500, EASE_OUT), (0.7, 0, 0))
        for i in range(len(REEDS)):
            a.size(f"reed{i}", (0, 1, 0, STEP), (0.2 + 0.1 * i, 1, 0, BACK_OUT), (0.6 + 0.1 * i, 1, 1))
        for i, (img, x, y, sc) in enumerate(CLOUDS):
            side = -1 if x < 0 else 1
            a.move(f"cloud{i}", (0, side * 900, 0, EASE_OUT), (0.8, 0, 0))
        a.size("play", (0, 0, 0, STEP), (0.6, 0, 0, BACK_OUT), (1.0, 1, 1))
        a.size("crown", (0, 0, 0, STEP), (0.8, 0, 0, BACK_OUT), (1.0, crown, crown))

        a = s.anim("title_loop" + suffix)
        a.move("title", (0, 0, 0, SOFT), (1.0, 0, -18, SOFT), (2.0, 0, 0))
        a.turn("title", (0, 0, SOFT), (1.0, -1, SOFT), (2.0, 0))
        a.size("glow", (0, 1, 1, SOFT), (1.0, 1.06, 1.06, SOFT), (2.0, 1, 1))
        for i in range(len(REEDS)):
            lean = 4 if i % 2 else -4
            a.turn(f"reed{i}", (0, 0, SOFT), (1.0, lean, SOFT), (2.0, 0))
            a.size(f"reed{i}", (0, 1, 1), (2.0, 1, 1))
        for i in range(len(CLOUDS)):
            a.move(f"cloud{i}", (0, 0, 0, SOFT), (1.0, 30 if i % 2 else -30, 0, SOFT), (2.0, 0, 0))
        a.move("hill_left", (0, 0, 0), (2.0, 0, 0))
        a.move("hill_right", (0, 0, 0), (2.0, 0, 0))
        a.size("play", (0, 1, 1, SOFT), (0.5, 1.07, 1.07, SOFT), (1.0, 1, 1, SOFT), (1.5, 1.07, 1.07, SOFT), (2.0, 1, 1))
        a.size("crown", (0, crown, crown), (2.0, crown, crown))
        a.turn("crown", (0, 0, SOFT), (1.0, 6 * crown, SOFT), (2.0, 0))

        a = s.anim("title_out" + suffix)
        a.move("title", (0, 0, 0, SOFT), (0.15, 0, 30, EASE_IN), (0.6, 0, -1300))
        a.turn("title", (0, 0), (0.6, 0))
        a.size("play", (0, 1, 1, EASE_IN), (0.3, 0, 0), (0.6, 0, 0))
        a.move("hill_left", (0, 0, 0, EASE_IN), (0.6, 0, 600))
        a.move("hill_right", (0, 0, 0, EASE_IN), (0.6, 0, 600))
        a.size("glow", (0, 1, 1, EASE_IN), (0.6, 0.3, 0.3))
        for i, (img, x, y, sc) in enumerate(CLOUDS):
            side = -1 if x < 0 else 1
            a.move(f"cloud{i}", (0, 0, 0, EASE_IN), (0.6, side * 900, 0))
        a.size("crown", (0, crown, crown), (0.6, crown, crown))
    return s
