"""The settings panel of the menu screens. Root at the top-left corner of the screen (y down).

A cog that is always on screen, with its key prompt below it; behind it a panel with four
entries (music, sound effects, language, full screen) that slides in from the left. Closed,
the panel and its entry hit areas lie off the left edge of the screen.
Main controller: "settingsIN" (the cog pops in, panel closed), "settingsPanelIN",
"settingsPanelOUT". Rollover controller: one looping wobble per entry and one for the cog,
and "ROLLOUT" back to rest. The two controllers key different bones.
"""
from spinekit import *

ROWS = [  # bone, icon image, label bone, hit area, hit-area width
    ("music", "iconMusic", "music_text", "music_hitArea", 360),
    ("sfx", "iconSfx", "sfx_text", "sfx_hitArea", 360),
    ("language", "iconLanguage", "language_text", "language_hitArea", 260),
    ("fullscreen", "iconFullscreen", "fullscreen_text", "fs_hitArea", 680),
]
ROLLOVERS = {"music": "music ROLLOVER", "sfx": "SFX ROLLOVER", "language": "language ROLLOVER",
             "fullscreen": "FS ROLLOVER"}
CLOSED_X = -1100


def wobble(a, bone, length=0.8):
    a.turn(bone, (0, 0, SOFT), (0.2, -7, SOFT), (0.6, 7, SOFT), (length, 0))
    a.size(bone, (0, 1, 1, SOFT), (0.4, 1.12, 1.12, SOFT), (length, 1, 1))


def build():
    s = Skeleton("settings", sheet="GameUI")
    s.bone("cogHolder", x=130, y=130)
    s.bone("cog", "cogHolder")
    s.bone("settingsButtonPrompt", x=130, y=250)
    s.bone("panel", x=420, y=600)
    for i, (bone, icon, label, box, width) in enumerate(ROWS):
        s.bone(bone, "panel", x=-250, y=-195 + i * 130)
        s.bone(label, bone, x=85)

    s.slot("panel", "panel", Img("settings_panel", 400, 320, x=90, scale=(2, 1.8),
                                 draw="rounded panel, lighter rim, room for four rows of icon and label"))
    for bone, icon, label, box, width in ROWS:
        draw = "round button showing a globe (language choice), same style as iconMusic" if icon == "iconLanguage" else None
        s.slot(icon, bone, Img(icon, 120, 120, draw=draw) if draw else Img(icon))
    for bone, icon, label, box, width in ROWS:
        s.box(box, bone, rect(-75, -62, width, 124))
    s.slot("iconCog", "cog", Img("iconCog"))
    s.box("settings_hitArea", "cog", centred(170, 170))
    s.slot("settingsPrompt", "settingsButtonPrompt", Img("button_start"), Img("key_escape"))

    a = s.anim("settingsIN")
    a.size("cogHolder", (0, 0, 0, BACK_OUT), (0.45, 1, 1))
    a.turn("cogHolder", (0, -120, EASE_OUT), (0.45, 0))
    a.move("panel", (0, CLOSED_X, 0), (0.45, CLOSED_X, 0))

    a = s.anim("settingsPanelIN")
    a.move("panel", (0, CLOSED_X, 0, EASE_OUT), (0.35, 20, 0, SOFT), (0.5, 0, 0))
    a.turn("cogHolder", (0, 0, EASE_OUT), (0.5, 90))
    a.size("cogHolder", (0, 1, 1), (0.5, 1, 1))

    a = s.anim("settingsPanelOUT")
    a.move("panel", (0, 0, 0, SOFT), (0.12, 30, 0, EASE_IN), (0.4, CLOSED_X, 0))
    a.turn("cogHolder", (0, 90, EASE_OUT), (0.4, 0))
    a.size("cogHolder", (0, 1, 1), (0.4, 1, 1))

    for bone, name in ROLLOVERS.items():
        wobble(s.anim(name), bone)
    a = s.anim("settingsROLLOVER")
    a.turn("cog", (0, 0, SOFT), (0.4, 25, SOFT), (0.8, 0))
    a.size("cog", (0, 1, 1, SOFT), (0.4, 1.15, 1.15, SOFT), (0.8, 1, 1))

    a = s.anim("ROLLOUT")
    for bone in list(ROLLOVERS) + ["cog"]:
        a.turn(bone, (0, 0), (0.5, 0))
        a.size(bone, (0, 1, 1), (0.5, 1, 1))
    return s
