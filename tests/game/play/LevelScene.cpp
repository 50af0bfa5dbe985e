/*
 * Runs a game level off screen for tests and reads back the picture it draws. The constructor lays
 * out a temporary asset folder with its own level file, points the global asset root at it and
 * builds the services a game needs; the destructor takes them down in reverse and restores the
 * former root and level. A test then calls `build`, advances with `setUp` or `frames`, and calls
 * `draw` before reading pixels, since the readers only see what the last draw left in the target.
 */
#include "game/play/LevelScene.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "framework/input/QWUserInput.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/QWUserData.h"
#include "framework/utils/SafeRelease.h"
#include "game/AssetLibrary.h"
#include "game/ContentOffset.h"
#include "game/game/GameAssets.h"
#include "game/game/GameSystem.h"
#include "game/game/level/CurrentLevel.h"
#include "game/support/GameTexts.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/RenderContext.h"
#include "platform/Stage.h"
#include "platform/render/RenderTarget.h"

namespace fs = std::filesystem;

namespace game_test {

// Keeps the size beside the render target, because `image` and `reduced` take their loop bounds
// from it.
struct LevelScene::Target {
    Target(int w, int h) : target(w, h), width(w), height(h) {}
    testutil::RenderTarget target;
    int width, height;
};

namespace {
// The level sheets, loaded once for the whole test program.
game::AssetLibrary& sharedLibrary() {
    // Never deleted, so the sheets outlast every scene and are not torn down among other statics
    // at exit.
    static game::AssetLibrary* library = [] {
        auto* lib = new game::AssetLibrary(0.66, "_twoThirds");
        lib->gameAssets = std::make_unique<game::GameAssets>("_twoThirds");
        // Loading advances by one `update` at a time; the cap of 13 keeps a load that never
        // completes from hanging the tests.
        for (int i = 0; i < 13 && !lib->gameAssets->isLoadComplete; ++i) lib->gameAssets->update();
        return lib;
    }();
    return *library;
}
}  // namespace

// A file that cannot be opened gives an empty string, not an error.
std::string LevelScene::fixture(const std::string& name) {
    std::ifstream in(std::string(MURKWIGGLE_FIXTURES) + "/play/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

LevelScene::LevelScene(const std::string& levelsXml, int index, int width, int height)
    : _previousRoot(platform::Assets::root()), _previousLevel(game::CurrentLevel::get_index()) {
    // Every shipped asset but the level file.
    _assetRoot = _dir.path() / "assets";
    fs::create_directories(_assetRoot / "level");
    // The other entries are only linked, while `level` is a real folder, so writing the level file
    // leaves the shipped one alone.
    for (const auto& entry : fs::directory_iterator(_previousRoot))
        if (entry.path().filename() != "level") fs::create_directory_symlink(entry.path(), _assetRoot / entry.path().filename());
    writeLevels(levelsXml);
    // Called before the root changes, so that the first scene loads the shared sheets from the
    // shipped assets and not from its own temporary folder.
    sharedLibrary();
    platform::Assets::setRoot(_assetRoot.string());
    game::CurrentLevel::set_index(index);

    _stage = std::make_unique<platform::Stage>(width, height);
    _appInfo = std::make_unique<qw::QWApplicationInfo>("Murkwiggle", "test", 60, 2048, 1536, true,
                                                       qw::ScreenScalePriority::VERTICAL);
    _screen = std::make_unique<qw::QWScreenInfo>(*_stage);
    _screen->testScreen();
    _band = std::make_unique<game::ContentOffset>();
    _band->onResize();
    _input = std::make_unique<qw::QWUserInput>(false, true, true, 1);
    qw::UpdateTime::resetForTests();
    _time = std::make_unique<qw::UpdateTime>();
    qw::QWUserInput::loadControls("config/ControlMap.xml");
    _userData = std::make_unique<qw::QWUserData>();
    std::string save = "<data><options/><levels lastplayed=\"0\">";
    // The save holds eight uncleared levels and goes straight into the document in memory, with no
    // save file read.
    for (int i = 0; i < 8; ++i)
        save += "<level cleared=\"false\" bestTime=\"99999\" beatTime=\"false\" bestMoves=\"99999\" beatMoves=\"false\"/>";
    _userData->xml().load_string((save + "</levels></data>").c_str());
    _texts = std::make_unique<GameTexts>("en");
    _target = std::make_unique<Target>(width, height);
}

LevelScene::~LevelScene() {
    // The game goes first, while the services it was built on still exist; the drain then frees
    // what it set aside, before those services go too.
    endGame();
    qw::SafeRelease::drain();
    _target.reset();
    _texts.reset();
    _userData.reset();
    qw::UpdateTime::setFixedStep(0);
    _time.reset();
    qw::UpdateTime::resetForTests();
    _input.reset();
    _band.reset();
    _screen.reset();
    _appInfo.reset();
    _stage.reset();
    platform::Assets::setRoot(_previousRoot);
    game::CurrentLevel::set_index(_previousLevel);
}

// Does nothing without a game, so a test may end it early and the destructor can still call this.
void LevelScene::endGame() {
    if (!_game) return;
    _game->destroy();
    _game.reset();
}

game::AssetLibrary& LevelScene::library() { return sharedLibrary(); }

void LevelScene::writeLevels(const std::string& levelsXml) {
    std::ofstream(_assetRoot / "level" / "Levels.xml") << levelsXml;
}

// Puts `text` in place of one asset, for this scene only. The sheets in the shared library were
// loaded before this can be called, so they do not change.
void LevelScene::replaceAsset(const std::string& relativePath, const std::string& text) {
    const fs::path file = _assetRoot / relativePath;
    const fs::path folder = file.parent_path();
    if (fs::is_symlink(folder)) {
        // The folder becomes one of its own, its files still the shipped ones.
        const fs::path shipped = fs::read_symlink(folder);
        // Removes the link and not the folder it points to, which is why its target was read
        // beforehand.
        fs::remove(folder);
        fs::create_directory(folder);
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    // The file may itself be a link, and opening it for writing would follow the link and
    // overwrite the shipped asset.
    fs::remove(file);
    std::ofstream(file) << text;
}

game::GameSystem& LevelScene::build() {
    game::GameAssets& s = *library().gameAssets;
    _game = std::make_unique<game::GameSystem>(library().assetScale, *s.bgTileSheet, *s.holeTileSheet,
                                               *s.interactivesTileSheet, *s.gameUiTileSheet, *s.fontTileSheet,
                                               *s.cutSceneSheet);
    return *_game;
}

// Each frame moves time, then input, then the game, so the game sees the current values of both.
// The drain waits until the update has returned. The loop stops early if the game has ended, and
// the fixed step stays in force afterwards.
void LevelScene::frames(int count, double seconds) {
    qw::UpdateTime::setFixedStep(seconds);
    for (int i = 0; i < count && _game; ++i) {
        _time->update();
        qw::QWUserInput::instance()->update();
        _game->update(seconds);
        qw::SafeRelease::drain();
    }
}

// Goes one frame at a time to stop on the very frame that play begins. It needs a built game, and
// gives up quietly after SETUP_FRAMES.
void LevelScene::setUp() {
    for (int i = 0; i < game::GameSystem::SETUP_FRAMES && !_game->inGame(); ++i) frames(1);
}

int LevelScene::draw() {
    // Wipes the previous picture; whatever the stage leaves uncovered shows this colour.
    _target->target.clear(0xCC0B19);
    platform::RenderContext ctx(_target->target.renderer());
    _stage->root().render(ctx, platform::Matrix(), 1.0);
    // SDL may hold draw commands in a queue, so they are pushed out before anything reads the
    // target.
    SDL_RenderFlush(_target->target.renderer());
    return ctx.batches();
}

testutil::RenderTarget& LevelScene::renderTarget() { return _target->target; }

std::uint32_t LevelScene::pixel(int x, int y) { return _target->target.pixel(x, y); }

std::shared_ptr<platform::BitmapData> LevelScene::image() {
    auto out = std::make_shared<platform::BitmapData>(_target->width, _target->height, false);
    for (int y = 0; y < _target->height; ++y)
        for (int x = 0; x < _target->width; ++x) out->setPixel32(x, y, 0xFF000000 | pixel(x, y));
    return out;
}

std::shared_ptr<platform::BitmapData> LevelScene::reduced(int maxSide) {
    // Rounds up so that the longer side fits: 1000 by 640 with `maxSide` 300 gives (1000 + 299) /
    // 300 = 4, hence 250 by 160. `maxSide` must be above zero, and a picture that already fits
    // keeps blocks of 1. Columns or rows that do not fill a block are dropped at the right and
    // bottom.
    const int block = std::max((std::max(_target->width, _target->height) + maxSide - 1) / maxSide, 1);
    const int w = _target->width / block, h = _target->height / block;
    auto out = std::make_shared<platform::BitmapData>(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx) {
                    const std::uint32_t p = pixel(x * block + dx, y * block + dy);
                    r += p >> 16 & 0xFF, g += p >> 8 & 0xFF, b += p & 0xFF;
                }
            const unsigned n = static_cast<unsigned>(block * block);
            // Each channel is averaged on its own and rounded down: reds of 10, 20, 30 and 41 sum
            // to 101 and give 25.
            out->setPixel32(x, y, 0xFF000000 | (r / n) << 16 | (g / n) << 8 | (b / n));
        }
    return out;
}

// The new target replaces the old one along with its picture, so `draw` has to run again before
// pixels are read.
void LevelScene::resize(int width, int height) {
    _target = std::make_unique<Target>(width, height);
    _stage->setSize(width, height);
}

}  // namespace game_test
