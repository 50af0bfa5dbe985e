#pragma once
// Stand-in home screen until the title view is built: ready at once, and on its first frame it
// moves on, to the level select when any star has been collected, else straight into play.
#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;

class HomeScreen : public qw::QWContentScreen {
public:
    explicit HomeScreen(AssetLibrary& library);

    void makeContent() override;
    void update() override;

    // Whether the save holds a cleared level, the first star a player can earn.
    static bool hasCollectedStars();

private:
    AssetLibrary& _library;
    bool _complete = false;
};

}  // namespace game
