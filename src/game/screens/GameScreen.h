#pragma once
// Stand-in game screen until the level view is built: it records the level as the last one
// played, shows an empty level and reports itself ready on its fourth frame, as a level does.
#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;

class GameScreen : public qw::QWContentScreen {
public:
    static constexpr int SETUP_FRAMES = 4;  // a level lays itself out on its fourth frame

    explicit GameScreen(AssetLibrary& library);

    void update() override;

private:
    AssetLibrary& _library;
    int _frames = 0;
};

}  // namespace game
