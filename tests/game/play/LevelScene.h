#pragma once
// A level on screen, headless: a stage of the game's size, the screen metrics, the input hub, a
// save in a temporary working directory, the six level sheets, the English texts and their font,
// and an asset root whose level file is the test's own (the other assets are the shipped ones). It draws the root display
// container into a software surface for checks and golden images.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/user/TempWorkDir.h"

namespace platform {
class Stage;
class BitmapData;
}  // namespace platform
namespace qw {
class QWApplicationInfo;
class QWScreenInfo;
class QWUserInput;
class QWUserData;
class UpdateTime;
}  // namespace qw
namespace testutil {
class RenderTarget;
}
namespace game {
class AssetLibrary;
class ContentOffset;
class GameSystem;
}  // namespace game

namespace game_test {

class GameTexts;

class LevelScene {
public:
    // `levelsXml`: the whole level file the level is read from; `index`: the level played.
    LevelScene(const std::string& levelsXml, int index, int width = 1024, int height = 640);
    ~LevelScene();

    game::GameSystem& build();
    game::GameSystem& game() { return *_game; }
    game::AssetLibrary& library();
    // Replaces one shipped asset with the given text, for this scene only.
    void replaceAsset(const std::string& relativePath, const std::string& text);
    // Replaces the level file the next build or restart reads.
    void writeLevels(const std::string& levelsXml);
    // Frames of `seconds`, the input hub aging first as in the game's frame; the frame step the
    // interface reads is `seconds` too.
    void frames(int count, double seconds = 1.0 / 60);
    // Runs setup frames until the level is laid out.
    void setUp();
    // Draws the root display container; returns the batches drawn.
    int draw();
    std::uint32_t pixel(int x, int y);  // 0xRRGGBB of the last draw
    std::shared_ptr<platform::BitmapData> image();  // the last draw
    // The last draw reduced by whole blocks to at most `maxSide` pixels a side.
    std::shared_ptr<platform::BitmapData> reduced(int maxSide);
    platform::Stage& stage() { return *_stage; }
    testutil::RenderTarget& renderTarget();  // what draw() draws into
    void resize(int width, int height);
    void endGame();

    static std::string fixture(const std::string& name);

private:
    struct Target;
    TempWorkDir _dir;
    std::filesystem::path _assetRoot;
    std::string _previousRoot;
    int _previousLevel;
    std::unique_ptr<platform::Stage> _stage;
    std::unique_ptr<qw::QWApplicationInfo> _appInfo;
    std::unique_ptr<qw::QWScreenInfo> _screen;
    std::unique_ptr<game::ContentOffset> _band;
    std::unique_ptr<qw::QWUserInput> _input;
    std::unique_ptr<qw::UpdateTime> _time;
    std::unique_ptr<qw::QWUserData> _userData;
    std::unique_ptr<GameTexts> _texts;
    std::unique_ptr<Target> _target;
    std::unique_ptr<game::GameSystem> _game;
};

}  // namespace game_test
