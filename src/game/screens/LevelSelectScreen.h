#pragma once
// Stand-in level select until the level list is built: ready at once, and on its first frame it
// starts the level last played.
#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;

class LevelSelectScreen : public qw::QWContentScreen {
public:
    explicit LevelSelectScreen(AssetLibrary& library);

    void makeContent() override;
    void update() override;

private:
    AssetLibrary& _library;
    bool _complete = false;
};

}  // namespace game
