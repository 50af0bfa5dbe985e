// Draws the contact sheets of the shipped levels, docs/levels/group-<n>.png: each group's ten
// levels as the game shows them in a 1024 x 640 window once the glub has come in, drawn by the
// game's own level views and interface on the software renderer (the level scene of the play
// tests), scaled to half and laid out two across in level order, each named by its number and
// title in a strip at the window's foot.
//
// Usage: level_sheets <output dir> [group ...]   (groups 1-8; none: all)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/user/QWUserData.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/play/LevelScene.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace {

constexpr int GROUP_SIZE = 10;
constexpr int GROUPS = 8;
constexpr int WIDTH = 1024, HEIGHT = 640;  // the window each level is drawn in
constexpr int COLUMNS = 2;
constexpr int GAP = 8;                     // between pictures, in sheet pixels
constexpr std::uint32_t BACKDROP = 0x2A1A2E;
constexpr int LABEL_INSET = 150, LABEL_HEIGHT = 38;  // the name strip, clear of the corner buttons

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The English level titles, in level order.
std::vector<std::string> levelTitles() {
    pugi::xml_document doc;
    const std::string text = platform::Assets::getText("config/localisation_en.xml");
    doc.load_string(text.c_str());
    std::vector<std::string> titles;
    for (pugi::xml_node t : doc.child("data").child("text").child("levelTitles").children("levelTitle"))
        titles.emplace_back(t.text().get());
    return titles;
}

// Level `index` on screen: the glub has come in and woken with the player's first input, the
// targets panel has gone, and the glub is held on its start cell. A strip at the window's foot
// names the level. The window's picture at half size.
std::shared_ptr<platform::BitmapData> drawLevel(const std::string& levelsXml, int index, const std::string& title) {
    game_test::LevelScene scene(levelsXml, index, WIDTH, HEIGHT);
    // A save entry for every level up to this one: the interface reads the level's record.
    pugi::xml_node records = qw::QWUserData::getXml().child("data").child("levels");
    for (int i = static_cast<int>(std::distance(records.children("level").begin(), records.children("level").end()));
         i <= index; ++i)
        records.append_copy(records.first_child());
    game::GameSystem& game = scene.build();
    scene.setUp();
    game::LevelCore& core = game.core();
    for (int i = 0; i < 600 && !core.characterData().spriteReady; ++i) scene.frames(1);
    core.inputSystem().doPreGamePauseCheck();
    for (int i = 0; i < 60; ++i) {
        if (!core.tutorialData().inProgress) core.pauseData().isTutorialPaused = true;  // held where it starts
        scene.frames(1);
    }

    platform::TextField label;
    platform::TextFormat format;
    format.font = platform::Font::registerFont("fonts/Comfortaa-Bold.ttf");
    format.size = 26;
    format.color = 0xFFFFFF;
    format.align = "center";
    label.setDefaultTextFormat(format);
    label.background = true;
    label.backgroundColor = BACKDROP;
    label.setWidth(WIDTH - 2 * LABEL_INSET);
    label.setHeight(LABEL_HEIGHT);
    label.x = LABEL_INSET;
    label.y = HEIGHT - LABEL_HEIGHT - 4;
    const int group = index / GROUP_SIZE + 1, number = index % GROUP_SIZE + 1;
    label.setText(std::to_string(group) + "-" + std::to_string(number) + "   " + title);
    scene.stage().root().addChild(&label);
    scene.draw();
    scene.stage().root().removeChild(&label);
    return scene.reduced(WIDTH / 2);
}

}  // namespace

namespace {

int drawSheets(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_sheets <output dir> [group ...]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path out = argv[1];
    std::set<int> groups;
    for (int i = 2; i < argc; ++i) groups.insert(std::atoi(argv[i]));
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Error : %s\n", SDL_GetError());
        return -1;
    }
    const std::string levelsXml = readText(std::filesystem::path(platform::Assets::root()) / "level" / "Levels.xml");
    const std::vector<std::string> titles = levelTitles();
    std::filesystem::create_directories(out);
    constexpr int W = WIDTH / 2, H = HEIGHT / 2;
    constexpr int ROWS = (GROUP_SIZE + COLUMNS - 1) / COLUMNS;
    for (int g = 1; g <= GROUPS; ++g) {
        if (!groups.empty() && !groups.count(g)) continue;
        platform::BitmapData sheet(COLUMNS * W + (COLUMNS + 1) * GAP, ROWS * H + (ROWS + 1) * GAP, false,
                                   0xFF000000 | BACKDROP);
        for (int k = 0; k < GROUP_SIZE; ++k) {
            const int index = (g - 1) * GROUP_SIZE + k;
            const std::shared_ptr<platform::BitmapData> picture = drawLevel(levelsXml, index, titles.at(index));
            const int ox = GAP + (k % COLUMNS) * (W + GAP), oy = GAP + (k / COLUMNS) * (H + GAP);
            for (int y = 0; y < picture->height() && y < H; ++y)
                for (int x = 0; x < picture->width() && x < W; ++x) sheet.setPixel32(ox + x, oy + y, picture->getPixel32(x, y));
        }
        const std::filesystem::path file = out / ("group-" + std::to_string(g) + ".png");
        if (!sheet.savePng(file.string())) {
            std::fprintf(stderr, "Error : %s: %s\n", file.c_str(), SDL_GetError());
            return -1;
        }
        std::printf("%s\n", file.c_str());
    }
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return drawSheets(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error : %s\n", e.what());
        return -1;
    }
}
