"""The in-level interface: HUD badges and icons, the panel's icons and result rows, the
locked counter, the tutorial bubble and the device prompts (design size). The grid cursor
looks come from cursors.py."""
from sources import bubble, uikit

HUD = ["starBlue", "buttonBlobby", "iconFwd", "iconPause", "iconPlay", "UI_ingame_timer_icon",
       "UI_ingame_moves_icon"]
PANEL = ["iconStar", "iconEmpty", "blueLosenge", "RedLosenge", "iconTick", "iconCross", "iconNextLevel",
         "iconNextLevelLocked", "iconMenu", "iconRestart", "iconMusic", "iconSfx", "iconFullscreen",
         "blackLosenge", "iconLock", "iconCog"]
PROMPTS = ["button_a", "button_b", "mouse_left_click", "mouse_right_click", "mouse_drag", "key_space", "key_drag",
           "key_z", "dpad_drag", "wait", "button_start", "key_escape"]


def images(scale):
    return uikit.pick(HUD + PANEL + PROMPTS, scale) + bubble.images(scale)
