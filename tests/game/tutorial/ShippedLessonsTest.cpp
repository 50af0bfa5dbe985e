// The shipped lessons, played as a player plays them: every step of every lesson is cleared by
// the action its text names (by mouse and by keys), by nothing else and not while the level is
// paused, and a step that only tells something holds the level while it shows; and in every
// language each device's text names that device's action, a control the text names is the one
// its prompt shows, and the bubble stays on a 1024 x 640 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "framework/input/QWUserInput.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileInfo.h"
#include "game/game/level/TileLetters.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialSystem.h"
#include "game/game/ui/tutorial/TutorialTextField.h"
#include "game/game/ui/tutorial/TutorialView.h"
#include "game/support/DrawnBox.h"
#include "game/support/GameTexts.h"
#include "game/support/LevelRunner.h"
#include "game/ui/UiScene.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"

using game::TutorialStepInfo;
using game_test::LevelRunner;
using game_test::RunnerAction;

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = fs::path(MURKWIGGLE_FIXTURES) / ".." / "..";
constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kFirstInput = LevelRunner::SOLUTION_FIRST_INPUT_STEP;
constexpr int KEY_SPACE = 32, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_Z = 90;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LessonLevel {
    int tutorial;
    int level;
    std::string name;  // the level's source name, which names its solution
};

// The levels that teach, from the shipped level file, with the names of their sources.
std::vector<LessonLevel> lessonLevels(const std::string& levelsXml) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRoot / "art" / "levels" / "src"))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<LessonLevel> lessons;
    auto doc = game::LevelFile::parse(levelsXml);
    int index = 0;
    for (pugi::xml_node level = doc->child("data").child("level"); level; level = level.next_sibling("level"), ++index) {
        const int tutorial = level.attribute("tutorial").as_int(-1);
        if (tutorial >= 0) lessons.push_back({tutorial, index, names.at(static_cast<std::size_t>(index))});
    }
    return lessons;
}

std::string shippedLevels() { return readText(kRoot / "assets" / "level" / "Levels.xml"); }

// One lesson level played by one device, from the player's first input on.
class Lesson {
public:
    // `corner`: fast forward by the on-screen button rather than the right mouse button.
    Lesson(const std::string& levelsXml, const LessonLevel& lesson, bool keys, bool corner = false)
        : _level(setLevel(lesson.level)),
          runner(levelsXml, lesson.level, kFrameStep, kFirstInput),
          keys(keys),
          corner(corner) {
        runner.run(std::vector<RunnerAction>{}, kFirstInput + 1);
        solution = game_test::parseScript(readText(kRoot / "art" / "levels" / "solutions" / (lesson.name + ".txt")));
    }
    ~Lesson() { game::CurrentLevel::set_index(0); }

    game::TutorialData& data() { return runner.core().tutorialData(); }
    game::LevelData& level() { return runner.level(); }
    int stepIndex() { return data().stepIndex; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.frame();
    }
    // The level's pieces and floor: where the pill (S) is, or a movable arrow.
    platform::Point piece(bool pill) {
        for (int y = 0; y < level().gridHeight; ++y)
            for (int x = 0; x < level().gridWidth; ++x)
                if (const game::TileInfo* t = level().getTile(x, y);
                    t && game::TileLetters::isMovablePiece(t->tileName) && (t->tileName == "S") == pill)
                    return platform::Point(x, y);
        return {-1, -1};
    }
    // An empty floor cell of the play area other than the given ones.
    platform::Point emptyCell(std::vector<platform::Point> besides = {}) {
        besides.emplace_back(runner.character().gridX, runner.character().gridY);
        for (int y = 1; y < level().gridHeight - 1; ++y)
            for (int x = 1; x < level().gridWidth - 1; ++x) {
                const game::TileInfo* t = level().getTile(x, y);
                const platform::Point p(x, y);
                if (t && t->tileName == "E" && std::find(besides.begin(), besides.end(), p) == besides.end()) return p;
            }
        return {-1, -1};
    }

    // The press a step's prompt asks for, on a cell: a click, or Space with the cursor there.
    void press(platform::Point cell) {
        if (keys) {
            cursorTo(cell);
            tap(KEY_SPACE);
        } else {
            runner.pointAtCell(static_cast<int>(cell.x), static_cast<int>(cell.y));
            click();
        }
    }
    // A piece carried from one cell to another: dragged, or carried with Space and the arrows.
    void carry(platform::Point from, platform::Point to) {
        if (keys) {
            cursorTo(from);
            runner.key(KEY_SPACE, true);
            frames(1);
            cursorTo(to);
            runner.key(KEY_SPACE, false);
            frames(1);
        } else {
            runner.pointAtCell(static_cast<int>(from.x), static_cast<int>(from.y));
            runner.mouse(platform::EventType::MOUSE_DOWN);
            frames(1);
            runner.pointAtCell(static_cast<int>(to.x), static_cast<int>(to.y));
            runner.mouse(platform::EventType::MOUSE_UP);
            runner.mouse(platform::EventType::CLICK);
            frames(1);
        }
    }
    // Fast forward held down or let go: the right mouse button or the on-screen button, or Z.
    void fastForward(bool down, bool onScreen = false) {
        if (keys) {
            runner.key(KEY_Z, down);
        } else if (onScreen) {
            runner.pointAt(10, LevelRunner::WINDOW_HEIGHT - 10);
            runner.mouse(down ? platform::EventType::MOUSE_DOWN : platform::EventType::MOUSE_UP);
            if (!down) runner.mouse(platform::EventType::CLICK);
        } else {
            runner.mouse(down ? platform::EventType::RIGHT_MOUSE_DOWN : platform::EventType::RIGHT_MOUSE_UP);
        }
    }
    // Something the step does not ask for: fast forward a moment, then a press of the arrow
    // keys or a move of the pointer.
    void somethingElse() {
        fastForward(true);
        frames(1);
        fastForward(false);
        if (keys) {
            tap(KEY_UP);
        } else {
            runner.pointAt(20, 20);
            frames(1);
        }
    }
    // Inputs while the pause panel is open: a click off the grid and on the given cell, or
    // Space on it. The level stands still meanwhile, so the input rules are run by hand.
    void pressWhilePaused(platform::Point cell) {
        game::PauseData& pause = runner.pause();
        pause.isPaused = true;
        if (keys) {
            for (bool down : {true, false}) {
                runner.key(KEY_SPACE, down);
                qw::QWUserInput::instance()->update();
                runner.core().inputSystem().update();
            }
        } else {
            runner.pointAt(20, 20);
            click();
            runner.pointAtCell(static_cast<int>(cell.x), static_cast<int>(cell.y));
            click();
        }
        pause.isPaused = false;
    }

    // The stored solution's move of a piece from `from` to `to`, made by the lesson instead.
    void madeByTheLesson(platform::Point from, platform::Point to) {
        bool picked = false, put = false;
        for (RunnerAction& a : solution) {
            const platform::Point cell(a.x, a.y);
            if (!picked && a.kind == RunnerAction::PickUp && cell == from) picked = true, a.step = -1;
            else if (picked && !put && a.kind == RunnerAction::PutDown && cell == to) put = true, a.step = -1;
        }
    }

    // The stored solution's moves of pieces and clicks of switches, due from the given step on
    // (its press for the lesson's first step came at the first input).
    void playSolutionFrame(int shift) {
        std::vector<RunnerAction> due;
        for (RunnerAction& a : solution) {
            if (a.step < 0 || a.step + shift > runner.outcome().steps) continue;
            const game::TileInfo* t = level().getTile(a.x, a.y);
            const bool tutorialPress = a.kind == RunnerAction::Click && (t == nullptr || t->tileName != "G");
            const bool fast = a.kind == RunnerAction::FastForwardOn || a.kind == RunnerAction::FastForwardOff;
            if (!tutorialPress && !fast) due.push_back({runner.outcome().steps, a.kind, a.x, a.y});
            a.step = -1;
        }
        runner.run(due, runner.outcome().steps + 1);
    }

private:
    int _level;

public:
    LevelRunner runner;
    bool keys;
    bool corner;
    std::vector<RunnerAction> solution;

private:
    static int setLevel(int index) {
        game::CurrentLevel::set_index(index);  // the first level's one-cell rule reads it
        return index;
    }
    void click() {
        runner.mouse(platform::EventType::MOUSE_DOWN);
        runner.mouse(platform::EventType::MOUSE_UP);
        runner.mouse(platform::EventType::CLICK);
        frames(1);
    }
    void tap(int code) {
        runner.key(code, true);
        frames(1);
        runner.key(code, false);
        frames(1);
    }
    void cursorTo(platform::Point cell) {
        game::CursorData& c = runner.core().cursorData();
        for (int guard = 0; guard < 40 && (c.gridX != cell.x || c.gridY != cell.y); ++guard) {
            if (c.gridX < cell.x) tap(KEY_RIGHT);
            else if (c.gridX > cell.x) tap(KEY_LEFT);
            else if (c.gridY < cell.y) tap(KEY_DOWN);
            else tap(KEY_UP);
        }
        ASSERT_EQ(platform::Point(c.gridX, c.gridY), cell);
    }

};

// The step after `k` is current, and only it.
#define EXPECT_CLEARED(lesson, k) EXPECT_EQ((lesson).stepIndex(), (k) + 1)
#define EXPECT_WAITING(lesson, k) EXPECT_EQ((lesson).stepIndex(), (k))
#define ASSERT_WAITING(lesson, k) ASSERT_EQ((lesson).stepIndex(), (k))

}  // namespace

TEST(ShippedLessons, EachStepIsClearedByTheActionItsTextNamesAndByNothingElse) {
    const game_test::GameTexts english("en");  // the words the pieces are told apart by
    const std::string levels = shippedLevels();
    const std::vector<LessonLevel> lessons = lessonLevels(levels);
    ASSERT_FALSE(lessons.empty());
    for (const LessonLevel& lesson : lessons) {
        // By mouse, by keys, and by mouse with the on-screen fast-forward button.
        for (int way = 0; way < 3; ++way) {
            const bool keys = way == 1, corner = way == 2;
            Lesson play(levels, lesson, keys, corner);
            const auto& stepInfo = play.data().stepInfo;
            // The on-screen button only where a step waits while the level is fast-forwarded.
            if (corner && std::none_of(stepInfo.begin(), stepInfo.end(), [](const auto& s) {
                    return s->completeAction == "REACHED_SQUARE";
                }))
                continue;
            SCOPED_TRACE("lesson " + std::to_string(lesson.tutorial) + " on " + lesson.name +
                         (keys ? ", keys" : corner ? ", mouse and the fast-forward button" : ", mouse"));
            int switches = 0;
            play.runner.signals().activatedASwitch.add([&](int, int) { ++switches; });
            const int steps = static_cast<int>(stepInfo.size());
            int shift = 0;  // how much later than the stored solution this play runs
            for (int k = 0; k < steps; ++k) {
                SCOPED_TRACE("step " + std::to_string(k));
                ASSERT_WAITING(play, k);
                const TutorialStepInfo& step = *play.data().currentStep;
                const std::string action = step.completeAction.value_or("");
                const platform::Point target(step.completeX, step.completeY);
                if (action == "DEFAULT") {
                    const platform::Point cell = play.emptyCell();
                    play.somethingElse();
                    play.pressWhilePaused(cell);
                    EXPECT_WAITING(play, k);
                    // Reading costs nothing, even once the level has started (a press that missed).
                    play.runner.pause().isPreGamePaused = false;
                    const double clock = play.runner.score().timeTakenSeconds;
                    const platform::Point at(play.runner.character().gridX, play.runner.character().gridY);
                    play.frames(60);
                    EXPECT_EQ(play.runner.score().timeTakenSeconds, clock) << "the clock stands still";
                    EXPECT_EQ(platform::Point(play.runner.character().gridX, play.runner.character().gridY), at)
                        << "the Murkwiggle waits";
                    play.press(cell);
                    EXPECT_CLEARED(play, k);
                    if (k == 0) shift = play.runner.outcome().steps - kFirstInput;
                } else if (action == "CLICK_GRID") {
                    const game::TileInfo* tile = play.level().getTile(step.completeX, step.completeY);
                    ASSERT_TRUE(tile && tile->tileName == "G") << "the step's cell holds the switch its text names";
                    play.somethingElse();
                    play.pressWhilePaused(target);
                    play.press(play.emptyCell({target}));
                    EXPECT_WAITING(play, k);
                    EXPECT_EQ(switches, 0);
                    play.press(target);
                    EXPECT_CLEARED(play, k);
                    EXPECT_EQ(switches, 1) << "the click that clears the step flips the switch";
                } else if (action == "TILE_PLACE") {
                    // The piece the text names first (the English texts of the shipped lessons).
                    std::string lower = step.text;
                    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
                    const bool pill = lower.find("pill") < lower.find("arrow");
                    const platform::Point home = play.piece(pill);
                    ASSERT_NE(home.x, -1) << "the level has the piece the text names: " << step.text;
                    const std::string letter = play.level().getTile(static_cast<int>(home.x), static_cast<int>(home.y))->tileName;
                    play.somethingElse();
                    play.pressWhilePaused(home);
                    play.carry(home, play.emptyCell({target, home}));
                    EXPECT_WAITING(play, k);
                    play.carry(play.piece(pill), target);
                    EXPECT_CLEARED(play, k);
                    EXPECT_EQ(play.level().getTile(step.completeX, step.completeY)->tileName, letter);
                    play.madeByTheLesson(home, target);
                } else if (action == "REACHED_SQUARE") {
                    // The level played on as its solution plays it, until the step shows.
                    for (int guard = 0; guard < 3000 && !step.active; ++guard) play.playSolutionFrame(shift);
                    ASSERT_TRUE(step.active) << "the Murkwiggle reaches the step's trigger cell";
                    play.press(play.emptyCell());
                    play.pressWhilePaused(play.emptyCell());
                    EXPECT_WAITING(play, k) << "a press does not clear a step that waits for a cell";
                    // Fast forward, as the text asks: the Murkwiggle walks on and the step is
                    // cleared the moment it reaches the cell, a moment later.
                    play.fastForward(true, play.corner);
                    const int from = play.runner.outcome().frames;
                    for (int guard = 0; guard < 600 && play.stepIndex() == k; ++guard) {
                        EXPECT_NE(platform::Point(play.runner.character().gridX, play.runner.character().gridY), target)
                            << "cleared on reaching the cell";
                        play.playSolutionFrame(shift);
                    }
                    EXPECT_CLEARED(play, k);
                    EXPECT_EQ(platform::Point(play.runner.character().gridX, play.runner.character().gridY), target);
                    EXPECT_LE(play.runner.outcome().frames - from, 60) << "fast forward gets there within a second";
                    play.fastForward(false, play.corner);
                } else {
                    ADD_FAILURE() << "a shipped step no action of the player clears: " << action;
                    break;
                }
            }
            EXPECT_FALSE(play.data().inProgress);
        }
    }
}

namespace {

// What a text must name for the prompt shown beside it, and what it must not name for a device.
struct Words {
    std::map<std::string, std::vector<std::string>> required;  // by prompt image
    std::vector<std::string> forbidden[3];                     // by device: mouse, keyboard, joypad
    std::vector<std::string> unbroken;                         // phrases never split over two lines
    // Words that tell the player to do something: a step cleared by the prompt's press alone
    // must not ask for another action.
    std::vector<std::string> instructions;
    // The controls a text may name, each with the prompts that show it.
    std::map<std::string, std::vector<std::string>> controls;
};

const std::vector<std::string> kFastForwardPrompts = {"mouse_right_click", "key_z", "button_b"};

const std::map<std::string, Words>& words() {
    static const std::map<std::string, Words> table = {
        {"en",
         {{{"mouse_left_click", {"Click"}},
           {"mouse_drag", {"Drag"}},
           {"mouse_right_click", {"right mouse button", "fast-forward button"}},
           {"key_space", {"Space"}},
           {"key_drag", {"Hold Space", "arrow keys", "let go"}},
           {"key_z", {"Hold Z", "fast-forward button"}},
           {"button_a", {" A "}},
           {"dpad_drag", {"Hold A", "D-pad", "let go"}},
           {"button_b", {"Hold B", "fast-forward button"}}},
          {{"Space", "keys", "D-pad"}, {"lick", "Drag", "mouse", "D-pad"}, {"lick", "Drag", "mouse", "Space", "keys"}},
          {"right mouse button", "fast-forward button", "arrow keys"},
          {"Click ", "Drag ", "Hold ", "press "},
          {{"Click", {"mouse_left_click"}},
           {"Drag", {"mouse_drag"}},
           {"right mouse button", {"mouse_right_click"}},
           {"Space", {"key_space", "key_drag"}},
           {"Hold Z", {"key_z"}},
           {"press A", {"button_a"}},
           {"Hold A", {"dpad_drag"}},
           {"D-pad", {"dpad_drag"}},
           {"Hold B", {"button_b"}},
           {"fast-forward button", kFastForwardPrompts}}}},
        {"es",
         {{{"mouse_left_click", {"clic"}},
           {"mouse_drag", {"Arrastra"}},
           {"mouse_right_click", {"botón derecho del ratón", "avance rápido"}},
           {"key_space", {"Espacio"}},
           {"key_drag", {"Mantén pulsado Espacio", "teclas de dirección", "suéltala"}},
           {"key_z", {"pulsada la Z", "avance rápido"}},
           {"button_a", {"el botón A "}},
           {"dpad_drag", {"Mantén pulsado el botón A ", "cruceta", "suéltala"}},
           {"button_b", {"pulsado el botón B ", "avance rápido"}}},
          {{"Espacio", "teclas", "cruceta"},
           {"clic", "Arrastra", "ratón", "cruceta"},
           {"clic", "Arrastra", "ratón", "Espacio", "teclas"}},
          {"botón derecho del ratón", "avance rápido", "teclas de dirección", "Mantén pulsad"},
          {"Haz clic", "Arrastra", "Mantén", "pulsa "},
          {{"clic", {"mouse_left_click"}},
           {"Arrastra", {"mouse_drag"}},
           {"botón derecho del ratón", {"mouse_right_click"}},
           {"Espacio", {"key_space", "key_drag"}},
           {"la Z", {"key_z"}},
           {"botón A", {"button_a", "dpad_drag"}},
           {"cruceta", {"dpad_drag"}},
           {"botón B", {"button_b"}},
           {"avance rápido", kFastForwardPrompts}}}},
        {"jp",
         {{{"mouse_left_click", {"クリック"}},
           {"mouse_drag", {"ドラッグ"}},
           {"mouse_right_click", {"マウスの右ボタン", "はやおくりボタン"}},
           {"key_space", {"スペースキー"}},
           {"key_drag", {"スペースキーを おしたまま", "ほうこうキー", "はなそう"}},
           {"key_z", {"Zキー", "はやおくりボタン", "おしたまま"}},
           {"button_a", {"Aボタン"}},
           {"dpad_drag", {"Aボタンを おしたまま", "十字キー", "はなそう"}},
           {"button_b", {"Bボタン", "はやおくりボタン", "おしたまま"}}},
          {{"スペース", "キー", "Aボタン", "Bボタン"},
           {"クリック", "ドラッグ", "マウス", "十字", "Aボタン", "Bボタン"},
           {"クリック", "ドラッグ", "マウス", "スペース", "ほうこう"}},
          {"はやおくり", "ほうこうキー", "スペースキー", "マウスの右ボタン"},
          {"クリックして", "ドラッグ", "おしたまま"},
          {{"クリック", {"mouse_left_click"}},
           {"ドラッグ", {"mouse_drag"}},
           {"マウスの右ボタン", {"mouse_right_click"}},
           {"スペースキー", {"key_space", "key_drag"}},
           {"ほうこうキー", {"key_drag"}},
           {"Zキー", {"key_z"}},
           {"Aボタン", {"button_a", "dpad_drag"}},
           {"十字キー", {"dpad_drag"}},
           {"Bボタン", {"button_b"}},
           {"はやおくりボタン", kFastForwardPrompts}}}},
    };
    return table;
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return " " + text + " ";
}

}  // namespace

TEST(ShippedLessons, EachDeviceSeesItsOwnPromptAndWordsAndTheBubbleFitsTheScreen) {
    const std::string levels = shippedLevels();
    for (const char* language : {"en", "es", "jp"}) {
        const Words& w = words().at(language);
        for (const LessonLevel& lesson : lessonLevels(levels)) {
            uitest::UiScene scene(lesson.level, 1024, 640, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine", nullptr,
                                  language);
            game::TutorialView* bubble = scene.ui->tutorialView();
            ASSERT_NE(bubble, nullptr);
            game::TutorialData& data = scene.core->tutorialData();
            const double W = scene.screen.localScreenRect.width, H = scene.screen.localScreenRect.height;
            for (std::size_t k = 0; k < data.stepInfo.size(); ++k) {
                data.stepIndex = static_cast<int>(k);
                data.currentStep = data.stepInfo[k].get();
                data.currentStep->active = true;
                const std::string action = data.currentStep->completeAction.value_or("");
                for (int device : {qw::QWUserInput::MOUSE, qw::QWUserInput::KEYBOARD, qw::QWUserInput::JOYPAD}) {
                    SCOPED_TRACE(std::string(language) + ", lesson " + std::to_string(lesson.tutorial) + ", step " +
                                 std::to_string(k) + ", device " + std::to_string(device));
                    scene.core->tutorialSystem().update();
                    bubble->update(scene.gridStartX(), scene.gridStartY());
                    bubble->onLastInputChange(device);
                    bubble->update(scene.gridStartX(), scene.gridStartY());
                    const std::string& image = bubble->promptImage();
                    const std::string text = oneLine(bubble->shownText());
                    const char* family[] = {"mouse_", "key_", ""};
                    if (device == qw::QWUserInput::JOYPAD)
                        EXPECT_TRUE(image.starts_with("button_") || image.starts_with("dpad_")) << image;
                    else
                        EXPECT_TRUE(image.starts_with(family[device])) << image;
                    // A step that only tells something is cleared by the prompt's press; the others
                    // say what to do, in the device's words.
                    // A word as written, or starting in lower case inside a sentence.
                    const auto names = [&text](std::string word) {
                        if (text.find(word) != std::string::npos) return true;
                        word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
                        return text.find(word) != std::string::npos;
                    };
                    if (action != "DEFAULT") {
                        for (const std::string& word : w.required.at(image))
                            EXPECT_TRUE(names(word)) << image << " needs \"" << word << "\": " << text;
                    } else {
                        for (const std::string& word : w.instructions)
                            EXPECT_EQ(text.find(word), std::string::npos) << "a press clears this step: " << text;
                    }
                    for (const auto& [control, prompts] : w.controls) {
                        if (names(control)) {
                            EXPECT_NE(std::find(prompts.begin(), prompts.end(), image), prompts.end())
                                << "\"" << control << "\" is named but the prompt is " << image << ": " << text;
                        }
                    }
                    for (const std::string& word : w.forbidden[device])
                        EXPECT_FALSE(names(word)) << "\"" << word << "\" is another device's: " << text;
                    for (const std::string& phrase : w.unbroken) {
                        std::string unwrapped = bubble->shownText();
                        std::erase(unwrapped, '\n');
                        if (text.find(phrase) != std::string::npos || unwrapped.find(phrase) != std::string::npos) {
                            EXPECT_NE(bubble->shownText().find(phrase), std::string::npos)
                                << "\"" << phrase << "\" is split over two lines: " << text;
                        }
                    }
                    // The bubble, its edges and its prompt stay on the screen.
                    const double x = bubble->local().x + game::TutorialView::CENTRE_X;
                    const double halfWidth = bubble->textField()->getWidth() * 0.5 + 60;
                    EXPECT_GE(x - halfWidth, 0) << text;
                    EXPECT_LE(x + halfWidth, W) << text;
                    const double y = bubble->local().y + game::TutorialView::CENTRE_Y;
                    const double halfHeight = bubble->textField()->getHeight() * 0.5;
                    EXPECT_GE(y - halfHeight - 60, 0) << text;
                    EXPECT_LE(y + halfHeight + 45 + 60, H) << text;
                    // The step that asks for fast forward shows the arrow at its fixed place, a
                    // quarter turn back (where it points is checked below, in every window).
                    if (image.starts_with("mouse_right") || image == "key_z" || image == "button_b") {
                        const platform::Bitmap& arrow = *bubble->arrow();
                        const double ratio = scene.screen.scaleRatio;
                        EXPECT_TRUE(arrow.visible);
                        EXPECT_EQ(arrow.rotation, -90);
                        EXPECT_DOUBLE_EQ(arrow.x, (W * 0.5 - 700) * ratio);
                        EXPECT_DOUBLE_EQ(arrow.y, (H - 80) * ratio);
                        EXPECT_DOUBLE_EQ(arrow.scaleX, 0.8 * ratio);
                        EXPECT_EQ(arrow.alpha, 1);
                    }
                    // A bubble in its fixed place stands under the floor, clear of every cell the
                    // player may need (the bottom wall row may lie under its edge).
                    if (!data.currentStep->targetPlayer) {
                        const double lastFloorBottom = scene.gridStartY() + (scene.core->levelData().gridHeight - 1) * 150;
                        EXPECT_GE(y - halfHeight - game::TutorialView::EDGE_OFFSET, lastFloorBottom) << text;
                    }
                }
            }
        }
    }
}

namespace {

// The arrow picture's axis as the arrow stands on the screen, in design units: a point in the
// middle of its shaft and its tip. The picture is drawn tip up; its soft shadow is left out.
std::pair<platform::Point, platform::Point> arrowAxis(const platform::Bitmap& arrow, double ratio) {
    const platform::BitmapData& picture = *arrow.bitmapData;
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.getPixel32(x, y) >> 24) >= 200) {
                if (top < 0) top = y;
                bottom = y;
            }
    auto middleOfRows = [&](int from, int to) {
        double sum = 0;
        int count = 0;
        for (int y = from; y <= to; ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.getPixel32(x, y) >> 24) >= 200) sum += x + 0.5, ++count;
        return platform::Point(count > 0 ? sum / count : 0, (from + to + 1) * 0.5);
    };
    const platform::Point tip = middleOfRows(top, top + 2), shaft = middleOfRows(bottom - 40, bottom - 10);
    const double turn = arrow.rotation * std::numbers::pi / 180;
    auto onScreen = [&](platform::Point p) {
        const double x = p.x * arrow.scaleX, y = p.y * arrow.scaleY;
        return platform::Point((arrow.x + x * std::cos(turn) - y * std::sin(turn)) / ratio,
                               (arrow.y + x * std::sin(turn) + y * std::cos(turn)) / ratio);
    };
    return {onScreen(shaft), onScreen(tip)};
}

}  // namespace

// One picture serves both lessons that show an arrow, each placing and turning it its own way:
// on 1-1 it points at the one cell that takes the piece, on 1-9 at the fast-forward button,
// and its tip stops short of either. Every window shape from 5 : 4 to ultra-wide.
TEST(ShippedLessons, TheArrowPointsAtTheCellAndAtTheFastForwardButton) {
    const std::pair<int, int> windows[] = {{1024, 640}, {2560, 1080}, {800, 600}, {1280, 1024}, {3440, 1440}};
    for (auto [width, height] : windows) {
        for (int level : {game::TutorialView::ARROW_LEVEL_PLACE, game::TutorialView::ARROW_LEVEL_WAIT}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", level index " + std::to_string(level));
            uitest::UiScene scene(level, width, height, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine");
            game::TutorialView* bubble = scene.ui->tutorialView();
            ASSERT_NE(bubble, nullptr);
            game::TutorialData& data = scene.core->tutorialData();
            const bool place = level == game::TutorialView::ARROW_LEVEL_PLACE;
            data.stepIndex = place ? game::TutorialView::ARROW_STEP_PLACE : game::TutorialView::ARROW_STEP_WAIT;
            data.currentStep = data.stepInfo.at(static_cast<std::size_t>(data.stepIndex)).get();
            data.currentStep->active = true;
            bubble->update(scene.gridStartX(), scene.gridStartY());
            ASSERT_TRUE(bubble->arrow()->visible);
            // What it must point at: the middle of cell (5, 3), or the button's icon.
            const double H = scene.screen.localScreenRect.height;
            const platform::Point target = place ? platform::Point(scene.gridStartX() + 5.5 * 150, scene.gridStartY() + 3.5 * 150)
                                                 : platform::Point(scene.band.offsetX + 90, H - 84);
            const auto [shaft, tip] = arrowAxis(*bubble->arrow(), scene.screen.scaleRatio);
            const double dx = tip.x - shaft.x, dy = tip.y - shaft.y, length = std::hypot(dx, dy);
            const double ahead = ((target.x - tip.x) * dx + (target.y - tip.y) * dy) / length;
            const double aside = std::abs((target.x - tip.x) * dy - (target.y - tip.y) * dx) / length;
            EXPECT_GT(ahead, 30) << "the tip stops short of what it points at";
            EXPECT_LT(aside, 25) << "the line of the arrow runs through it";
            if (!place) EXPECT_GT(tip.x, scene.band.offsetX + 30 + 150) << "clear of the button";
        }
    }
}

// Both steps that show the pointer arrow leave all of it in sight: no tile of the bubble (its
// pieces, its tail or its prompt) is drawn over any part of the arrow, and the bubble stays on
// the screen, in every language, with each device's text and prompt, in every window shape from
// 5 : 4 to ultra-wide.
TEST(ShippedLessons, TheBubbleLeavesThePointerArrowInSight) {
    const std::pair<int, int> windows[] = {{1024, 640}, {1280, 720}, {1920, 1080}, {2560, 1080}, {1280, 1024}};
    const std::pair<int, int> arrowSteps[] = {
        {game::TutorialView::ARROW_LEVEL_PLACE, game::TutorialView::ARROW_STEP_PLACE},
        {game::TutorialView::ARROW_LEVEL_WAIT, game::TutorialView::ARROW_STEP_WAIT}};
    for (const char* language : {"en", "es", "jp"}) {
        for (auto [width, height] : windows) {
            for (auto [level, stepIndex] : arrowSteps) {
                uitest::UiScene scene(level, width, height, std::string(MURKWIGGLE_ASSET_ROOT) + "/spine", nullptr,
                                      language);
                game::TutorialView* bubble = scene.ui->tutorialView();
                ASSERT_NE(bubble, nullptr);
                game::TutorialData& data = scene.core->tutorialData();
                data.stepIndex = stepIndex;
                data.currentStep = data.stepInfo.at(static_cast<std::size_t>(stepIndex)).get();
                data.currentStep->active = true;
                for (int device : {qw::QWUserInput::MOUSE, qw::QWUserInput::KEYBOARD, qw::QWUserInput::JOYPAD}) {
                    scene.core->tutorialSystem().update();
                    bubble->update(scene.gridStartX(), scene.gridStartY());
                    bubble->onLastInputChange(device);
                    bubble->update(scene.gridStartX(), scene.gridStartY());
                    SCOPED_TRACE(std::string(language) + ", " + std::to_string(width) + "x" + std::to_string(height) +
                                 ", level index " + std::to_string(level) + ", device " + std::to_string(device) +
                                 ": " + bubble->shownText());
                    const game_test::DrawnBox arrow = game_test::drawnBox(*bubble->arrow(), scene.screen.scaleRatio);
                    ASSERT_FALSE(arrow.empty()) << "the arrow shows";
                    game_test::DrawnBox shown;
                    for (qw::QWSprite* piece : bubble->pieces()) shown.add(game_test::drawnBox(*piece, *scene.gameUi));
                    EXPECT_FALSE(shown.overlaps(arrow)) << "bubble " << shown << ", arrow " << arrow;
                    // Kept clear of the arrow, the bubble still stands wholly on the screen.
                    const game_test::DrawnBox screen{0, 0, scene.screen.localScreenRect.width,
                                                     scene.screen.localScreenRect.height};
                    EXPECT_TRUE(screen.contains(shown)) << "bubble " << shown;
                }
            }
        }
    }
}
