#pragma once
// The settings panel of the menu screens: music, sound effects, language and full screen.
namespace game {

class SettingsPanelView {
public:
    // True while the panel is slid in; the menu input systems then send their keys to it.
    static bool isPanelOpen;
};

}  // namespace game
