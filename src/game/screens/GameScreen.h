#pragma once
// The "game" screen: hosts one level in play. It records the level as the last one played,
// builds the level at once, reports ready when the level has laid itself out, and turns the
// level's end codes into a restart, the next level or the way back to level select.
#include <functional>
#include <memory>

#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;
class GameSystem;

class GameScreen : public qw::QWContentScreen {
public:
    explicit GameScreen(AssetLibrary& library);
    ~GameScreen() override;

    void makeContent() override;
    void update() override;
    void destroy() override;

    virtual void onSetupComplete();
    virtual void onGameOver(int code);
    virtual void restart();

    GameSystem* gameSystem() { return _gameSystem.get(); }

private:
    void updateGameplay();

    std::unique_ptr<GameSystem> _gameSystem;
    AssetLibrary* _assetLibrary;
    std::function<void()> _updateFunction;
    bool _destroyed = false;
};

}  // namespace game
