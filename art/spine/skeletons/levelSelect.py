"""The level select screen. Root at the centre of the screen.

Top left: the group number on a badge between the previous-group (up) and next-group (down)
arrows. Middle: the level card with the level name, the thumbnail of the level's grid (left)
and the three achievements (right), between the previous-level and next-level arrows. Below:
ten level pips with their numbers and up to three stars each, the play button in the middle of
the bottom edge and the quit button at the bottom left. Every button carries its key prompt.
Main controller: "In" (the board rises in, the pips pop in one after another), "nextLevel"
(the card flips over; the refresh point is the moment it is edge-on) and "nextGroup" (the board
swings out to the left and back in from the right; the refresh point is while it is away).
Every main animation keys the same bones, so one can replace another at any moment.
Rollover controller: "ROLLOUT" and one looping highlight per button, on the button bones only.
"""
from spinekit import *

PIP_X0, PIP_DX, PIP_Y = -675, 150, 390
STAR_SPOTS = [(-42, -78, -20), (0, -92, 0), (42, -78, 20)]  # star1, star2, star3 above a pip
REFRESH = ("ProgressEvent", "ReachedRefreshPoint")


def main_bones(a, end, board=(0, 0), info=1.0, pips=1.0):
    """Keys the bones every main animation shares, holding them at rest unless given."""
    a.move("board", (0, *board), (end, 0, 0))
    a.size("info", (0, info, 1), (end, 1, 1))
    for i in range(1, 11):
        a.size(f"pip_{i}", (0, pips, pips), (end, 1, 1))


def build():
    s = Skeleton("levelSelect", sheet="Menu")
    s.bone("board")
    # Group header.
    s.bone("groupHeader", "board", x=-640, y=-610)
    s.bone("txtGroupNumber", "groupHeader")
    s.bone("levelGroupBack_button", "groupHeader", x=-230)
    s.bone("levelGroupDownButtonPrompt", "levelGroupBack_button", x=-120)
    s.bone("levelGroupNext_button", "groupHeader", x=230)
    s.bone("levelGroupUpButtonPrompt", "levelGroupNext_button", x=120)
    # The level card.
    s.bone("info", "board", y=-110)
    s.bone("guide_levelName", "info", y=-250)
    s.bone("level_layout", "info", x=-330, y=60)
    for i in range(1, 4):
        y = -130 + (i - 1) * 130
        s.bone(f"achievementRow{i}", "info", x=150, y=y)
        s.bone(f"achievement_textPlaceHolder_{i}", f"achievementRow{i}", x=120)
    s.bone("levelBack_button", "board", x=-880, y=-110)
    s.bone("levelBackButtonPrompt", "levelBack_button", y=130)
    s.bone("levelNext_button", "board", x=880, y=-110)
    s.bone("levelNextButtonPrompt", "levelNext_button", y=130)
    # The pips.
    for i in range(1, 11):
        s.bone(f"pip_{i}", "board", x=PIP_X0 + (i - 1) * PIP_DX, y=PIP_Y)
        s.bone(f"levelPip_seleted_{i}", f"pip_{i}")
        for k, (x, y, r) in enumerate(STAR_SPOTS, start=1):
            s.bone(f"levelPip{i}_star{k}", f"pip_{i}", x=x, y=y, rotation=r)
    # Play and quit.
    s.bone("play_button", "board", y=585)
    s.bone("playButtonPrompt", "play_button", x=300)
    s.bone("quit_button", "board", x=-600, y=600)
    s.bone("quitButtonPrompt", "quit_button", x=240)

    # Slots, bottom to top.
    s.slot("groupBadge", "groupHeader", Img("blackLosenge", scale=(0.75, 1.1)))
    arrow = dict(w=130, h=130, draw="chunky rounded arrow pointing RIGHT, white with a dark outline")
    s.slot("groupBackArrow", "levelGroupBack_button", Img("ls_arrow", rotation=90, scale=(0.8, 0.8), **arrow))
    s.slot("groupNextArrow", "levelGroupNext_button", Img("ls_arrow", rotation=-90, scale=(0.8, 0.8), **arrow))
    s.slot("card", "info", Img("ls_card", 800, 380, scale=(2, 1.8),
                               draw="level card: a pale rounded board with a slightly darker frame; "
                                    "a light strip along the top for a black level name"))
    for i in range(1, 4):
        s.slot(f"achievement_status_icon_{i}", f"achievementRow{i}", Img("iconStar"), Img("iconEmpty"))
    s.slot("levelBackArrow", "levelBack_button", Img("ls_arrow", scale=(-1, 1), **arrow))
    s.slot("levelNextArrow", "levelNext_button", Img("ls_arrow", **arrow))
    for i in range(1, 11):
        s.slot(f"pipSelected_{i}", f"levelPip_seleted_{i}",
               Img("ls_pipSelected", 170, 170, draw="glowing ring around a selected pip, transparent middle"))
        s.slot(f"pip_{i}", f"pip_{i}", Img("ls_pip", 130, 130, draw="round pip plate, darker rim"))
        s.slot(f"iconStar-{i}", f"pip_{i}", *[Img(str(n), scale=(0.7, 0.7)) for n in [i] + [n for n in range(1, 11) if n != i]])
        for k in range(1, 4):
            s.slot(f"pip{i}_star{k}", f"levelPip{i}_star{k}", Img("iconStar", scale=(0.4, 0.4)))
    s.slot("playButton", "play_button", Img("ls_buttonBack", 440, 160,
                                            draw="rounded button plate, darker rim, for a cyan label on top"))
    s.slot("quitButton", "quit_button", Img("ls_buttonQuit", 400, 110,
                                            draw="rounded button plate in the pips' purple, darker rim, "
                                                 "for a white label on top"))
    prompts = [("levelGroupUpButtonPrompt", "dpad_up", "key_up"), ("levelGroupDownButtonPrompt", "dpad_down", "key_down"),
               ("levelBackButtonPrompt", "dpad_left", "key_left"), ("levelNextButtonPrompt", "dpad_right", "key_right"),
               ("playButtonPrompt", "button_a", "key_space"), ("quitButtonPrompt", "button_b", "key_z")]
    for bone, pad, key in prompts:
        s.slot(bone.replace("ButtonPrompt", "Prompt"), bone, Img(pad, scale=(0.8, 0.8)), Img(key, scale=(0.8, 0.8)))

    # Click areas.
    s.box("play_hitArea", "play_button", centred(460, 170))
    s.box("quit_hitArea", "quit_button", centred(360, 120))
    s.box("levelGroupBack_hitArea", "levelGroupBack_button", centred(150, 150))
    s.box("levelGroupNext_hitArea", "levelGroupNext_button", centred(150, 150))
    s.box("levelBack_hitArea", "levelBack_button", centred(180, 220))
    s.box("levelNext_hitArea", "levelNext_button", centred(180, 220))
    for i in range(1, 11):
        s.box(f"levelPip{i:02d}_hitArea", f"pip_{i}", centred(140, 200, 0, -25))

    a = s.anim("In")
    main_bones(a, 1.2, board=(0, 1600, EASE_OUT), info=0.0)
    a.bones["board"]["translate"] = [(0, 0, 1600, EASE_OUT), (0.6, 0, -20, SOFT), (0.8, 0, 0), (1.2, 0, 0)]
    a.bones["info"]["scale"] = [(0, 0, 1, STEP), (0.45, 0, 1, BACK_OUT), (0.8, 1, 1), (1.2, 1, 1)]
    for i in range(1, 11):
        t = 0.45 + 0.05 * i
        a.bones[f"pip_{i}"]["scale"] = [(0, 0, 0, STEP), (t, 0, 0, BACK_OUT), (t + 0.25, 1, 1), (1.2, 1, 1)]

    a = s.anim("nextLevel")
    main_bones(a, 0.45)
    a.bones["info"]["scale"] = [(0, 1, 1, EASE_IN), (0.15, 0.02, 1, STEP), (0.2, 0.02, 1, BACK_OUT), (0.45, 1, 1)]
    a.event(0.17, *REFRESH)

    a = s.anim("nextGroup")
    main_bones(a, 0.75)
    a.bones["board"]["translate"] = [(0, 0, 0, EASE_IN), (0.25, -2700, 0, STEP), (0.3, 2700, 0, EASE_OUT),
                                     (0.6, -25, 0, SOFT), (0.75, 0, 0)]
    a.event(0.27, *REFRESH)

    highlights = {"ROLLOVER_play": ("play_button", "pulse"), "ROLLOVER_quit": ("quit_button", "pulse"),
                  "ROLLOVER_nextLevel": ("levelNext_button", (25, 0)),
                  "ROLLOVER_previousLevel": ("levelBack_button", (-25, 0)),
                  "ROLLOVER_nextGroup": ("levelGroupNext_button", (0, -15)),
                  "ROLLOVER_previousGroup": ("levelGroupBack_button", (0, 15))}
    for name, (bone, how) in highlights.items():
        a = s.anim(name)
        if how == "pulse":
            a.size(bone, (0, 1, 1, SOFT), (0.4, 1.08, 1.08, SOFT), (0.8, 1, 1))
            a.turn(bone, (0, 0, SOFT), (0.2, -2, SOFT), (0.6, 2, SOFT), (0.8, 0))
        else:
            a.move(bone, (0, 0, 0, SOFT), (0.3, *how, SOFT), (0.6, 0, 0))
            a.size(bone, (0, 1, 1, SOFT), (0.3, 1.15, 1.15, SOFT), (0.6, 1, 1))
    a = s.anim("ROLLOUT")
    for name, (bone, how) in highlights.items():
        a.size(bone, (0, 1, 1), (0.5, 1, 1))
        a.turn(bone, (0, 0), (0.5, 0))
        a.move(bone, (0, 0, 0), (0.5, 0, 0))
    return s
