#pragma once
// The level select: browses the levels in groups of ten, moves between groups as the stars
// allow, and asks for the game screen once the player has chosen a level.
#include <memory>

#include "framework/content/QWContentScreen.h"

namespace game {

class AssetLibrary;
class LevelSelectData;
class LevelSelectInputSystem;
class LevelSelectSignalBox;
class LevelSelectSystem;
class LevelSelectView;

class LevelSelectScreen : public qw::QWContentScreen {
public:
    explicit LevelSelectScreen(AssetLibrary& assetLibrary);
    ~LevelSelectScreen() override;

    void makeContent() override;
    void update() override;
    void destroy() override;
    virtual void onLevelSelectClick();

    LevelSelectView* view() const { return _levelSelectView.get(); }
    LevelSelectData* data() const { return _levelSelectData.get(); }
    LevelSelectSignalBox* signalBox() const { return _levelSelectSignalBox.get(); }

private:
    // Declared so that what refers to another goes first.
    std::unique_ptr<LevelSelectSignalBox> _levelSelectSignalBox;
    std::unique_ptr<LevelSelectData> _levelSelectData;
    std::unique_ptr<LevelSelectView> _levelSelectView;
    std::unique_ptr<LevelSelectSystem> _levelSelectSystem;
    std::unique_ptr<LevelSelectInputSystem> _levelSelectInputSystem;
    bool _complete = false;
    bool _destroyed = false;
    AssetLibrary& _assetLibrary;
};

}  // namespace game
