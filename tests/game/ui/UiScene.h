/*
 * Builds a level core and the interface view on top of it, and lets a test drive both one frame at
 * a time. The constructor links an asset folder, loads controls, texts, font and sheets, and then
 * makes the core before the view, which is built from the core's data. After that a test changes
 * the core's data directly and calls frame(), or restart() for another level. Asset root and texts
 * are process-wide, so guard members put them back when the scene ends.
 */
#pragma once
// A level of the shipped level file with its whole interface, headless: stage, screen metrics,
// input hub, the English texts, the interface sheets and the panel skeletons of the fixtures.
// Runs in a temporary working directory (the toggles write the save there).
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/input/InputTestClock.h"
#include "framework/input/QWUserInput.h"
#include "framework/text/QWFontLibrary.h"
#include "platform/TextField.h"
#include "framework/time/UpdateTime.h"
#include "framework/user/TempWorkDir.h"
#include "framework/utils/SafeRelease.h"
#include "game/ContentOffset.h"
#include "game/Localisation.h"
#include "game/game/LevelCore.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/ui/UIView.h"
#include "platform/Assets.h"
#include "platform/Stage.h"

namespace uitest {

namespace fs = std::filesystem;

// The shipped assets with the fixture skeletons in place of spine/.
inline std::string sceneAssetRoot(const std::string& spineFolder) {
    // The paths are relative, so the working directory must already be the scratch one and hold no
    // "assets" links yet: making a link that exists throws. Links spare copying the large folders.
    const std::string shipped = MURKWIGGLE_ASSET_ROOT;
    fs::create_directory("assets");
    for (const char* folder : {"config", "fonts", "level", "spritesheets", "sounds"})
        fs::create_directory_symlink(shipped + "/" + folder, std::string("assets/") + folder);
    fs::create_directory_symlink(spineFolder, "assets/spine");
    return fs::absolute("assets").string();
}

// The member initialiser runs before the constructor's body, so `previous` holds the old root by
// the time the new one is set.
struct AssetRootGuard {
    std::string previous = platform::Assets::root();
    explicit AssetRootGuard(const std::string& root) { platform::Assets::setRoot(root); }
    ~AssetRootGuard() { platform::Assets::setRoot(previous); }
};

// Copies the whole text document, not a handle to it, because loading another language replaces
// the content in place.
struct TextsGuard {
    pugi::xml_document saved;
    std::string language = game::Localisation::language;
    TextsGuard() { saved.reset(game::Localisation::localisationXml); }
    ~TextsGuard() {
        game::Localisation::localisationXml.reset(saved);
        game::Localisation::language = language;
    }
};

class UiScene {
public:
    // With a null uiSheet the shipped sheet is used. A sheet passed in stays the caller's and must
    // outlive the scene.
    explicit UiScene(int levelIndex, double width = 1024, double height = 640,
                     const std::string& spineFolder = std::string(MURKWIGGLE_FIXTURES) + "/ui/spine",
                     qw::QWTilesheet* uiSheet = nullptr, const std::string& language = "en")
        : root(sceneAssetRoot(spineFolder)), stage(static_cast<int>(width), static_cast<int>(height)) {
        qw::QWUserInput::loadControls("config/ControlMap.xml");
        layout(width, height);
        game::Localisation::language = language;
        game::Localisation::loadLocalisation(language);
        // A library the test already made is used as it is, and `fonts` then stays null. Slot 0 is
        // replaced in either case, which has to follow loadLocalisation() because that sets
        // fontLocation.
        if (qw::QWFontLibrary::access == nullptr) fonts = std::make_unique<qw::QWFontLibrary>();
        qw::QWFontLibrary::access->replaceFont(0, platform::Font::registerFont(game::Localisation::fontLocation));
        gameUi = uiSheet != nullptr ? uiSheet : &sheet("spritesheets/GameUI");
        font = &sheet("spritesheets/bitmapFont");
        levels.load_string(platform::Assets::getText("level/Levels.xml").c_str());
        game::CurrentLevel::set_index(levelIndex);
        core = std::make_unique<game::LevelCore>(levels, levelIndex, game::LevelCore::Options{false});
        // Set by hand, and again in restart() after the core has started its level anew.
        core->characterData().spriteReady = true;
        ui = std::make_unique<game::UIView>(core->scoreData(), *gameUi, core->signalBox(), core->levelData(),
                                            core->cursorData(), *font, core->tutorialData(),
                                            core->fastForwardData(), core->pauseData());
        core->addEventHandling();
    }
    // The view goes before the core whose data it was given. The drain comes last, while the stage
    // and the other members still exist, to release what those two left queued.
    ~UiScene() {
        ui.reset();
        core.reset();
        qw::SafeRelease::drain();
    }

    // The logical height is fixed at 1536 and the width follows from the window's shape, with the
    // content band capped at 2950 and centred. 1024 x 640 gives a width of 2457.6 and no offset;
    // 2048 x 640 gives 4915.2, so the band is 2950 wide and starts at 982.6.
    void layout(double width, double height) {
        screen.scaleRatio = height / 1536;
        screen.localScreenRect = platform::Rectangle(0, 0, width / screen.scaleRatio, 1536);
        const double logical = screen.localScreenRect.width;
        band.contentWidth = std::min(logical, 2950.0);
        band.offsetX = logical > 2950 ? (logical - 2950) / 2 : 0;
    }
    // Centres the grid of 150-unit cells: ten columns on a width of 2457.6 start at 478.8. A grid
    // wider than the screen gives a negative start.
    double gridStartX() const {
        return (screen.localScreenRect.width - core->levelData().gridWidth * 150) * 0.5;
    }
    double gridStartY() const {
        return (screen.localScreenRect.height - core->levelData().gridHeight * 150) * 0.5;
    }
    // One frame of the game: input, the level, then the interface.
    void frame() {
        clock.tick();
        input.update();
        core->step(qw::UpdateTime::seconds());
        // A test may reset `ui` and go on stepping the core alone.
        if (ui) ui->update(gridStartX(), gridStartY());
        qw::SafeRelease::drain();
    }
    // The next level (or the same one again) as the game starts it.
    void restart(int levelIndex) {
        // The core restarts first, so the view is handed the data of the new level.
        game::CurrentLevel::set_index(levelIndex);
        core->restart(levels, levelIndex);
        core->characterData().spriteReady = true;
        ui->restart(core->levelData(), core->tutorialData());
        ui->repositionToScreen();
    }

    // The order of these members matters. The scratch directory comes first because `root` creates
    // its links there, and being destroyed last it outlives all that uses it; `stage` precedes
    // `screen`, which is built from it.
    TempWorkDir dir;
    TextsGuard texts;
    AssetRootGuard root;
    platform::Stage stage;
    InputTestClock clock{16};
    qw::QWUserInput input{false, true, true, 1};
    qw::QWScreenInfo screen{stage};
    std::unique_ptr<qw::QWFontLibrary> fonts;
    game::ContentOffset band;
    // Read once per test program: the interface sheet is large.
    static qw::QWTilesheet& sheet(const std::string& path) {
        // Kept until the program ends, so references handed out stay valid across scenes. The key
        // is the path alone: a later scene with another asset root still gets the sheet read
        // first. If reading throws, the slot stays null and the next call tries again.
        static std::map<std::string, std::unique_ptr<qw::QWTilesheet>> sheets;
        auto& slot = sheets[path];
        if (!slot) slot = qw::QWTilesheet::fromAssets(path);
        return *slot;
    }
    // Neither pointer owns its sheet: they point into the cache above or to the caller's sheet.
    qw::QWTilesheet* gameUi = nullptr;
    qw::QWTilesheet* font = nullptr;
    pugi::xml_document levels;
    std::unique_ptr<game::LevelCore> core;
    std::unique_ptr<game::UIView> ui;
};

}  // namespace uitest
