#pragma once
// What a menu view needs around it, headless: a stage with its metrics and content band, the
// input hub on the shipped control map, a save in a temporary working directory, the chosen
// language with its font as font 0, the sound toggles, the menu sheets, and a hand-driven clock.
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/input/InputTestClock.h"
#include "framework/input/QWUserInput.h"
#include "framework/sound/SoundSystem.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/user/QWUserData.h"
#include "framework/user/TempWorkDir.h"
#include "game/ContentOffset.h"
#include "game/Localisation.h"
#include "game/screens/SettingsPanelView.h"
#include "game/userdata/UserDataLevelChecker.h"
#include "game/menus/MenuFixtures.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

class MenuRig {
public:
    // `save`: the save file's text before start-up repairs it (empty: a first run).
    explicit MenuRig(const std::string& save = "", bool standInSkeletons = true)
        : _fixtureRoot(standInSkeletons ? std::make_unique<menufixture::AssetRoot>(work.path() / "assets") : nullptr) {
        if (!save.empty()) {
            FILE* f = std::fopen(qw::QWUserData::SAVE_FILE_NAME, "w");
            std::fputs(save.c_str(), f);
            std::fclose(f);
        }
        pugi::xml_document templ;
        templ.load_string(platform::Assets::getText("config/UserDataTemplate.xml").c_str());
        userData.load("MurkwiggleSave", "/");
        userData.checkData(templ);
        game::UserDataLevelChecker checker(userData);
        game::Localisation localisation;
        fonts.addFont(platform::Font::registerFont(game::Localisation::fontLocation));
        qw::QWUserInput::loadControls("config/ControlMap.xml");
        sound.setBGM(platform::Sound::loadMusic("sounds/music.ogg"), "BGM1", false);
        menuSheet = sheet("spritesheets/Menu");
        titleSheet = sheet("spritesheets/Title");
        gameUiSheet = sheet("spritesheets/GameUI");
        game::SettingsPanelView::isPanelOpen = false;
    }
    ~MenuRig() { game::SettingsPanelView::isPanelOpen = false; }

    void key(int code, bool down) {
        platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
        stage.dispatchEvent(e);
    }
    // The start of a frame: the clock steps and the hub ages the actions.
    void tick() {
        clock.tick();
        hub.update();
    }
    std::string savedText() {
        std::string text;
        if (FILE* f = std::fopen(qw::QWUserData::SAVE_FILE_NAME, "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

    TempWorkDir work;
    std::unique_ptr<menufixture::AssetRoot> _fixtureRoot;
    platform::Stage stage{1024, 640};
    qw::QWScreenInfo screen{stage};
    game::ContentOffset band;
    InputTestClock clock{16};
    qw::QWUserInput hub{false, true, true, 1};
    qw::QWUserData userData;
    qw::QWFontLibrary fonts;
    qw::SoundSystem sound;
    qw::QWTilesheet *menuSheet, *titleSheet, *gameUiSheet;

private:
    // Decoded once for the whole test program: the sheets never change.
    static qw::QWTilesheet* sheet(const std::string& path) {
        static std::map<std::string, std::unique_ptr<qw::QWTilesheet>> cache;
        auto& entry = cache[path];
        if (!entry) entry = qw::QWTilesheet::fromAssets(path);
        return entry.get();
    }
};
