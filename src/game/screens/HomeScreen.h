#pragma once
// The title screen the game opens on. When the title's out animation has ended it asks for
// the level select if the player owns a star, otherwise straight for the last level played.
#include <memory>

#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;
class HomeView;
class HomeInputSystem;
class HomeSignalBox;

class HomeScreen : public qw::QWContentScreen {
public:
    explicit HomeScreen(AssetLibrary& assetLibrary);
    ~HomeScreen() override;

    void makeContent() override;
    void update() override;
    void destroy() override;
    virtual void onPlayClick();

    HomeView* view() const { return _homeView.get(); }

private:
    std::unique_ptr<HomeSignalBox> _signalBox;
    std::unique_ptr<HomeView> _homeView;
    bool _complete = false;
    AssetLibrary& _assetLibrary;
    std::unique_ptr<HomeInputSystem> _homeInputSystem;
    bool _destroyed = false;
};

}  // namespace game
