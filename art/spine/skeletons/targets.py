"""The targets card shown before a level starts. Root at the top centre of the screen.

One low row under the top edge: the clock and the time target, the moves icon and the move
target, side by side, so that the card stays above the first floor row of the tallest level
(a grid of nine rows leaves 243 units above it; the card reaches 180, 202 at most in "IN").
The texts are 550 x 100 boxes laid on the two lozenge bones, each starting 30 inside its lozenge.
"IN": the card drops from above the screen and settles under the top edge (its end pose is the
waiting pose). "OUT": it lifts a little, then shoots up off the screen and stays there.
"""
from spinekit import *

CARD_Y = 95            # the card's centre below the top edge
LOSENGE_Y = 12         # a lozenge's centre below its bone
LOSENGE_SCALE = (1.5, 0.8)


def build():
    s = Skeleton("targets", sheet="GameUI")
    s.bone("card", y=CARD_Y)
    # The time text's box starts 350 left of its bone, the moves text's 150 left of its bone.
    s.bone("bone_time_blackLosenge", "card", x=-230, y=4)
    s.bone("bone_moves_blackLosenge", "card", x=290, y=4)
    s.bone("timeIcon", "card", x=-660, y=16)
    s.bone("movesIcon", "card", x=60, y=16)

    s.slot("card", "card", Img("targets_card", 1420, 170, draw="low wide rounded card with a darker ribbon along "
                                                              "the middle of its top edge"))
    s.slot("timeLosenge", "bone_time_blackLosenge", Img("blackLosenge", x=-95, y=LOSENGE_Y, scale=LOSENGE_SCALE))
    s.slot("movesLosenge", "bone_moves_blackLosenge", Img("blackLosenge", x=105, y=LOSENGE_Y, scale=LOSENGE_SCALE))
    s.slot("timeIcon", "timeIcon", Img("UI_ingame_timer_icon", scale=(1.3, 1.3)))
    s.slot("movesIcon", "movesIcon", Img("UI_ingame_moves_icon", scale=(1.3, 1.3)))

    a = s.anim("IN")
    a.move("card", (0, 0, -420, EASE_OUT), (0.45, 0, 10, SOFT), (0.7, 0, 0))
    a.turn("card", (0, -2, SOFT), (0.45, 1, SOFT), (0.7, 0))
    a.size("timeIcon", (0, 0, 0, STEP), (0.4, 0, 0, BACK_OUT), (0.7, 1, 1))
    a.size("movesIcon", (0, 0, 0, STEP), (0.5, 0, 0, BACK_OUT), (0.8, 1, 1))

    a = s.anim("OUT")
    a.move("card", (0, 0, 0, SOFT), (0.15, 0, 15, EASE_IN), (0.5, 0, -450))
    a.turn("card", (0, 0, SOFT), (0.5, -3))
    a.size("timeIcon", (0, 1, 1), (0.5, 1, 1))
    a.size("movesIcon", (0, 1, 1), (0.5, 1, 1))
    return s
