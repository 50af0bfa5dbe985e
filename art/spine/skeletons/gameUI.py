"""The one panel of a level: pause, death and results. Root at the centre of the screen.

Top: the level name on a ribbon. Left column: the three achievements (star or empty circle,
then the goal text). Right column, in the results state: the time and moves results on blue or
red lozenges with a tick or a cross. Below, the buttons in the panel's navigation grid:
music and full screen, sound effects, menu and restart, and next level (results only).
Several local x values are forced every frame by the panel code (circles, text holders, icon
bones, lozenges and marks): the animations never move those bones.
"IN" pops the panel up from below. Each "ROLLOVER_..." marks one button, unmistakably: it
grows and breathes, and a bright ring lights around its plate; every other button is held at
rest with its ring off in the same animation, so one button at a time shows the highlight
whichever showed it before. "ROLLOUT" takes every button back to rest, rings off.
The device prompt stands at the bottom centre (panel y 518, about 110 each side and 55 up and
down): the button rows stop above it, the highlighted size included.
"""
from spinekit import *

ACHIEVEMENT_ROWS = [("circle1", "iconEmpty", "textHolder1"), ("circle2", "iconEmpty2", "textHolder"),
                    ("circle3", "iconEmpty3", "textHolder4")]
BUTTONS = {  # animation: (bones it grows, its ring's bone)
    "ROLLOVER_menu": (["levelSelect"], "menuFocus"),
    "ROLLOVER_restart": (["restartButton"], "restartFocus"),
    "ROLLOVER_next": (["nextLevelButton"], "nextLevelFocus"),
    "ROLLOVER_music": (["musicToggle", "musicToggleIcon"], "musicFocus"),
    "ROLLOVER_sfx": (["soundToggle", "soundToggleIcon"], "sfxFocus"),
    "ROLLOVER_fullscreen": (["fullScreen"], "fullScreenFocus"),
}
HIGHLIGHT = 1.14       # size of the highlighted button
BREATH = 1.2           # and at the top of its slow pulse
HIGHLIGHT_LOOP = 1.2   # seconds per pulse
# Button rows, panel y: music and full screen, sound effects, menu and restart, next level.
ROW0, ROW1, ROW2, ROW3 = 8, 116, 231, 360


FOCUS = {"musicPlate": "musicFocus", "sfxPlate": "sfxFocus", "fullScreenPlate": "fullScreenFocus",
         "menuPlate": "menuFocus", "restartPlate": "restartFocus", "nextLevelPlate": "nextLevelFocus"}
RING = 16  # width of the focus ring's band outside the plate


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
    s.bone("musicToggleIcon", "panel", x=-665, y=ROW0)
    s.bone("musicToggle", "panel", x=-470, y=ROW0)
    s.bone("soundToggleIcon", "panel", x=-665, y=ROW1)
    s.bone("soundToggle", "panel", x=-470, y=ROW1)
    s.bone("fullScreen", "panel", x=330, y=ROW0)
    # The menu label is drawn twice its size by the panel: its bone halves it, and the icon's
    # bone doubles back.
    s.bone("levelSelect", "panel", x=-555, y=ROW2 - 18, scale=(0.5, 0.5))
    s.bone("menuIcon", "levelSelect", scale=(2, 2))
    # The restart and next-level labels hang from the right end of their plates: a button bone
    # at each plate's middle carries label and icon, so that the highlight grows the button in
    # place and not over its neighbour.
    s.bone("restartButton", "panel", x=210, y=ROW2)
    s.bone("restart_text", "restartButton", x=350)
    s.bone("restartIcon", "restartButton", x=470)
    s.bone("nextLevelButton", "panel", x=260, y=ROW3)
    s.bone("nextLevel", "nextLevelButton", x=250)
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
    plates = (("musicPlate", "musicToggle", "gameui_plateSmall", 180, 58, 0, 2, 1),
              ("sfxPlate", "soundToggle", "gameui_plateSmall", 180, 58, 0, 2, 1),
              ("fullScreenPlate", "fullScreen", "gameui_plateMiddle", 420, 58, -70, 2, 1),
              ("menuPlate", "levelSelect", "gameui_plateMenu", 320, 80, 190, 45, 0.5),
              ("restartPlate", "restart_text", "gameui_plateLong", 700, 80, -350, 5, 1),
              ("nextLevelPlate", "nextLevel_text", "gameui_plateNext", 600, 80, -300, 5, 1))
    # The focus rings first, under every plate: each shows a band round its own plate and never
    # covers a neighbour. Each has its own bone so that the highlights can switch it on and off.
    for slot, bone, image, w, h, cx, cy, k in plates:
        pw, ph = w + 50, h + 44
        fw, fh = pw + 2 * RING, ph + 2 * RING
        focus = FOCUS[slot]
        s.bone(focus, bone, x=cx, y=cy)
        s.slot(focus, focus, Img(image.replace("plate", "focus"), fw, fh, scale=(1 / k, 1 / k),
                                 draw=f"focus ring {fw} x {fh}: a bright gold band {RING} wide round a "
                                      "button plate, dark outline, transparent inside"))
    for slot, bone, image, w, h, cx, cy, k in plates:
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

    end = HIGHLIGHT_LOOP
    for name, (bones, ring) in BUTTONS.items():
        a = s.anim(name)
        for other, (other_bones, other_ring) in BUTTONS.items():
            lit = other == name
            for bone in other_bones:
                a.turn(bone, (0, 0), (end, 0))
                if lit:
                    a.size(bone, (0, HIGHLIGHT, HIGHLIGHT, SOFT), (end / 2, BREATH, BREATH, SOFT),
                           (end, HIGHLIGHT, HIGHLIGHT))
                else:
                    a.size(bone, (0, 1, 1), (end, 1, 1))
            on = 1 if lit else 0
            a.size(other_ring, (0, on, on), (end, on, on))
    a = s.anim("ROLLOUT")
    for bones, ring in BUTTONS.values():
        for bone in bones:
            a.turn(bone, (0, 0), (0.5, 0))
            a.size(bone, (0, 1, 1), (0.5, 1, 1))
        a.size(ring, (0, 0, 0), (0.5, 0, 0))
    return s
