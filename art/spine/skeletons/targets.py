"""The targets card shown before a level starts. Root at the top centre of the screen.

"IN": the card drops from above the screen and swings to rest under the top edge (its end
pose is the waiting pose). "OUT": it lifts a little, then shoots up off the screen and stays
there. The two lozenges carry the time and moves targets (texts 550 x 100 laid on their bones).
"""
from spinekit import *


def build():
    s = Skeleton("targets", sheet="GameUI")
    s.bone("card", y=250)
    s.bone("bone_time_blackLosenge", "card", x=120, y=-55)
    s.bone("bone_moves_blackLosenge", "card", x=-80, y=75)
    s.bone("timeIcon", "card", x=-330, y=-30)
    s.bone("movesIcon", "card", x=-330, y=100)

    s.slot("card", "card", Img("targets_card", 800, 330, draw="rounded card with a darker ribbon along its top edge"))
    s.slot("timeLosenge", "bone_time_blackLosenge", Img("blackLosenge", x=-75, y=25, scale=(1.6, 0.85)))
    s.slot("movesLosenge", "bone_moves_blackLosenge", Img("blackLosenge", x=125, y=25, scale=(1.6, 0.85)))
    s.slot("timeIcon", "timeIcon", Img("UI_ingame_timer_icon", scale=(1.3, 1.3)))
    s.slot("movesIcon", "movesIcon", Img("UI_ingame_moves_icon", scale=(1.3, 1.3)))

    a = s.anim("IN")
    a.move("card", (0, 0, -700, EASE_OUT), (0.45, 0, 18, SOFT), (0.7, 0, 0))
    a.turn("card", (0, -6, SOFT), (0.45, 3, SOFT), (0.7, 0))
    a.size("timeIcon", (0, 0, 0, STEP), (0.4, 0, 0, BACK_OUT), (0.7, 1, 1))
    a.size("movesIcon", (0, 0, 0, STEP), (0.5, 0, 0, BACK_OUT), (0.8, 1, 1))

    a = s.anim("OUT")
    a.move("card", (0, 0, 0, SOFT), (0.15, 0, 25, EASE_IN), (0.5, 0, -900))
    a.turn("card", (0, 0, SOFT), (0.5, -4))
    a.size("timeIcon", (0, 1, 1), (0.5, 1, 1))
    a.size("movesIcon", (0, 1, 1), (0.5, 1, 1))
    return s
