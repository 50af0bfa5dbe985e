"""The one panel of a level: pause, death and results. Root at the centre of the screen.

Top: the level name on a ribbon. Left column: the three achievements (star or empty circle,
then the goal text). Right column, in the results state: the time and moves results on blue or
red lozenges with a tick or a cross. Below, the buttons in the panel's navigation grid:
music and full screen, sound effects, menu and restart, and next level (results only).
Several local x values are forced every frame by the panel code (circles, text holders, icon
bones, lozenges and marks): the animations never move those bones.
"IN" pops the panel up from below; each "ROLLOVER_..." loops a wobble on one button; "ROLLOUT"
takes every button back to rest.
"""
from spinekit import *

ACHIEVEMENT_ROWS = [("circle1", "iconEmpty", "textHolder1"), ("circle2", "iconEmpty2", "textHolder"),
                    ("circle3", "iconEmpty3", "textHolder4")]
BUTTONS = {  # animation: bones it wobbles
    "ROLLOVER_menu": ["levelSelect"],
    "ROLLOVER_restart": ["restart_text", "restartIcon"],
    "ROLLOVER_next": ["nextLevel"],
    "ROLLOVER_music": ["musicToggle", "musicToggleIcon"],
    "ROLLOVER_sfx": ["soundToggle", "soundToggleIcon"],
    "ROLLOVER_fullscreen": ["fullScreen"],
}


def build():
    s = Skeleton("gameUI", sheet="GameUI")
    s.bone("panel")
    s.bone("ribbon", "panel", y=-520)
    s.bone("guide_levelName", "ribbon")
    for i, (circle, slot, holder) in enumerate(ACHIEVEMENT_ROWS):
        y = -380 + i * 120
        s.bone(circle, "panel", x=-725, y=y)
        s.bone(holder, "panel", x=-635, y=y)
    s.bone("results", "panel", x=680)
    s.bone("moveIconBone", "results", x=-670, y=-260)
    s.bone("movesTextRow", "moveIconBone", x=100)
    s.bone("textHolder2", "movesTextRow", x=200)
    s.bone("timeIconBone", "results", x=-670, y=-140)
    s.bone("timeTextRow", "timeIconBone", x=100)
    s.bone("textHolder3", "timeTextRow", x=200)

    # Each label is a text box filled with the label colour; a plate of that colour lies under
    # it on the same bone, a little larger, so the box reads as the face of a button.
    s.bone("musicToggleIcon", "panel", x=-665, y=40)
    s.bone("musicToggle", "panel", x=-470, y=40)
    s.bone("soundToggleIcon", "panel", x=-665, y=150)
    s.bone("soundToggle", "panel", x=-470, y=150)
    s.bone("fullScreen", "panel", x=330, y=40)
    # The menu label is drawn twice its size by the panel: its bone halves it, and the icon's
    # bone doubles back.
    s.bone("levelSelect", "panel", x=-555, y=262, scale=(0.5, 0.5))
    s.bone("menuIcon", "levelSelect", scale=(2, 2))
    s.bone("restart_text", "panel", x=560, y=280)
    s.bone("restartIcon", "panel", x=680, y=280)
    s.bone("nextLevel", "panel", x=510, y=440)
    s.bone("nextLevel_text", "nextLevel", x=50)
    s.bone("nextLevelIcon", "nextLevel", x=170)

    s.slot("panel", "panel", Img("gameui_panel", 600, 440, scale=(3, 2.8),
                                 draw="large rounded panel with a soft inner shadow and a lighter rim"))
    s.slot("ribbon", "ribbon", Img("gameui_ribbon", 420, 110, scale=(4, 1),
                                   draw="pale ribbon banner, ends folded back, for a black level name"))
    for circle, slot, holder in ACHIEVEMENT_ROWS:
        s.slot(slot, circle, Img("iconEmpty"), Img("iconStar"))
    for bone, prefix in (("moveIconBone", "moves"), ("timeIconBone", "time")):
        s.slot(f"{prefix}Losenge", bone, Img("blueLosenge", x=435), Img("RedLosenge", x=435))
        s.slot(f"{prefix}_status", bone, Img("iconTick", x=250), Img("iconCross", x=250))
    # plates: (slot, bone, image, box size in panel units, box centre in the bone's units, bone scale)
    for slot, bone, image, w, h, cx, cy, k in (
            ("musicPlate", "musicToggle", "gameui_plateSmall", 180, 58, 0, 2, 1),
            ("sfxPlate", "soundToggle", "gameui_plateSmall", 180, 58, 0, 2, 1),
            ("fullScreenPlate", "fullScreen", "gameui_plateMiddle", 420, 58, -70, 2, 1),
            ("menuPlate", "levelSelect", "gameui_plateMenu", 320, 80, 190, 45, 0.5),
            ("restartPlate", "restart_text", "gameui_plateLong", 700, 80, -350, 5, 1),
            ("nextLevelPlate", "nextLevel_text", "gameui_plateNext", 600, 80, -300, 5, 1)):
        pw, ph = w + 50, h + 44  # the plate's rim, outside the box
        s.slot(slot, bone, Img(image, pw, ph, x=cx, y=cy, scale=(1 / k, 1 / k),
                               draw=f"button plate {pw} x {ph}: flat label-blue face, darker rim"))
    s.slot("iconMusic", "musicToggleIcon", Img("iconMusic"))
    s.slot("iconSfx", "soundToggleIcon", Img("iconSfx"))
    s.slot("iconFullscreen", "fullScreen", Img("iconFullscreen", x=230))
    s.slot("iconMenu", "menuIcon", Img("iconMenu", x=-220, y=30, scale=(1.5, 1.5)))
    s.slot("iconRestart", "restartIcon", Img("iconRestart"))
    s.slot("iconNextLevel", "nextLevelIcon", Img("iconNextLevel"), Img("iconNextLevelLocked"))

    # hit areas, in their bones' units (the menu's bone is at half size; the panel widens its area)
    s.box("levelSelect_HitArea", "levelSelect", rect(-314, -75, 640, 250))
    s.box("nextLevel_HitArea", "nextLevel", rect(-570, -75, 810, 150))
    s.box("restart_HitArea", "restart_text", rect(-720, -70, 900, 140))
    s.box("musicToggle_HitArea", "musicToggle", rect(-260, -65, 370, 130))
    s.box("soundToggle_HitArea", "soundToggle", rect(-260, -65, 370, 130))
    s.box("fullScreen_HitArea", "fullScreen", rect(-300, -65, 610, 130))

    a = s.anim("IN")
    a.move("panel", (0, 0, 1300, EASE_OUT), (0.4, 0, -20, SOFT), (0.55, 0, 0))
    a.size("panel", (0, 0.7, 0.7, EASE_OUT), (0.4, 1.03, 1.03, SOFT), (0.55, 1, 1))
    a.size("ribbon", (0, 0, 1, STEP), (0.25, 0, 1, BACK_OUT), (0.55, 1, 1))
    a.turn("ribbon", (0, -4, SOFT), (0.55, 0))
    a.size("nextLevelIcon", (0, 0, 0, STEP), (0.35, 0, 0, BACK_OUT), (0.65, 1, 1))

    for name, bones in BUTTONS.items():
        a = s.anim(name)
        for bone in bones:
            a.turn(bone, (0, 0, SOFT), (0.2, -4, SOFT), (0.6, 4, SOFT), (0.8, 0))
            a.size(bone, (0, 1, 1, SOFT), (0.4, 1.1, 1.1, SOFT), (0.8, 1, 1))
    a = s.anim("ROLLOUT")
    for bones in BUTTONS.values():
        for bone in bones:
            a.turn(bone, (0, 0), (0.5, 0))
            a.size(bone, (0, 1, 1), (0.5, 1, 1))
    return s
