#include <gtest/gtest.h>

#include <optional>

#include <pugixml.hpp>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "game/StarCounter.h"
#include "game/general/LockedStarCounterView.h"
#include "game/menus/MenuRig.h"
#include "game/support/DrawnBox.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/levelselect/LevelSelectConstants.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectMapView.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "game/screens/levelselect/LevelSelectSystem.h"
#include "game/screens/levelselect/LevelSelectView.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using game::LevelSelectView;

namespace {

// Level i: targets 12 s and 8 moves, a 3 x 2 grid.
std::string levels(int count) {
    std::string text = "<data>";
    for (int i = 0; i < count; ++i) text += "<level targetTime=\"12\" targetMoves=\"8\">B0E0X0B0B0B0,1,0,3,2</level>";
    return text + "</data>";
}

// Save entries: level i earns stars[i] stars (1: cleared; 2: + moves; 3: + time).
std::string save(const std::vector<int>& stars) {
    std::string text = "<data><options/><levels>";
    for (int s : stars)
        text += std::string("<level cleared=\"") + (s >= 1 ? "true" : "false") + "\" bestMoves=\"" +
                (s >= 2 ? "8" : "99999") + "\" bestTime=\"" + (s >= 3 ? "12" : "99999") + "\"/>";
    return text + "</levels></data>";
}

struct Screen {
    MenuRig rig;
    pugi::xml_document levelDocument, saveDocument;
    std::unique_ptr<game::LevelSelectData> data;
    game::LevelSelectSignalBox box;
    std::unique_ptr<game::LevelSelectSystem> system;
    std::unique_ptr<LevelSelectView> view;

    // `shippedSkeletons`: the game's own skeleton files instead of the small stand-ins.
    Screen(int start, const std::vector<int>& stars, int count = 80, bool shippedSkeletons = false)
        : rig("", !shippedSkeletons) {
        levelDocument.load_string(levels(count).c_str());
        saveDocument.load_string(save(stars).c_str());
        data = std::make_unique<game::LevelSelectData>(start, levelDocument, saveDocument);
        system = std::make_unique<game::LevelSelectSystem>(*data, box);
        view = std::make_unique<LevelSelectView>(*rig.menuSheet, *data, box, *rig.gameUiSheet);
    }
    double alpha(const std::string& bone) { return view->skeleton().findBone(bone)->local.alpha; }
    std::string image(const std::string& slot) {
        return view->skeleton().findAttachment(slot)->currentImageName.value_or("");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.tick();
            view->update();
        }
    }
};

// A press and release of the left button at a stage point, sent where the platform sends the
// player's.
void click(platform::Stage& stage, platform::Point at) {
    stage.setMousePosition(at.x, at.y);
    platform::DisplayObject& target = stage.pointerTarget(at);
    using platform::EventType::CLICK, platform::EventType::MOUSE_DOWN, platform::EventType::MOUSE_UP;
    for (const char* type : {MOUSE_DOWN, MOUSE_UP, CLICK}) {
        platform::MouseEvent event(type, at.x, at.y);
        target.dispatchEvent(event);
    }
}

}  // namespace

TEST(LevelSelectView, PipStarsIconsAndTexts) {
    // Group 0: level 0 has 3 stars, level 1 two, level 2 one, level 3 none.
    Screen s(1, {3, 2, 1, 0});
    const int expected[][3] = {{1, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};  // _star1, _star2, _star3
    for (int pip = 1; pip <= 4; ++pip)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(s.alpha("levelPip" + std::to_string(pip) + "_star" + std::to_string(k)), expected[pip - 1][k - 1])
                << "pip " << pip << " star " << k;
    EXPECT_EQ(s.image("iconStar-7"), "7");
    // Level 1: cleared, moves beaten, time missed.
    EXPECT_EQ(s.image("achievement_status_icon_1"), "iconStar");
    EXPECT_EQ(s.image("achievement_status_icon_2"), "iconStar");
    EXPECT_EQ(s.image("achievement_status_icon_3"), "iconEmpty");
    EXPECT_EQ(s.view->levelNameText(), "1-2 " + game::Localisation::levelNames[1]);
    EXPECT_EQ(s.view->text("achievement2"), "8" + game::Localisation::achievementString2);
    EXPECT_EQ(s.view->text("achievement3"), "12" + game::Localisation::achievementString3);
    EXPECT_EQ(s.view->text("group"), "1");
    EXPECT_EQ(s.view->map().squares().size(), 5u);
    s.frames(2);
    EXPECT_EQ(s.alpha("levelPip_seleted_2"), 1);
    EXPECT_EQ(s.alpha("levelPip_seleted_1"), 0);
}

TEST(LevelSelectView, ArrowsAndTheLockedBadge) {
    struct Case {
        const char* what;
        int start, stars;
        double groupNext, levelNext, groupBack, levelBack, badge;
    };
    const Case cases[] = {
        {"first level, group 1 open", 0, 15, 1, 1, 0.25, 0.25, 0},
        {"group 2, one star short, mid group", 24, 44, 0, 1, 1, 1, 1},
        {"group 2, one star short, last level", 29, 44, 0, 0.25, 1, 1, 1},
        {"group 2, gate open", 29, 45, 1, 1, 1, 1, 0},
        {"last group, mid group", 75, 240, 0.25, 1, 1, 1, 0},
        {"last group, last level", 79, 240, 0.25, 0.25, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spread the stars over whole levels, the rest as a cleared level's single star.
        std::vector<int> stars(static_cast<std::size_t>(c.stars / 3), 3);
        if (c.stars % 3) stars.push_back(c.stars % 3);
        Screen s(c.start, stars);
        ASSERT_EQ(game::StarCounter::collectedStarCount, c.stars);
        EXPECT_EQ(s.alpha("levelGroupNext_button"), c.groupNext);
        EXPECT_EQ(s.alpha("levelNext_button"), c.levelNext);
        EXPECT_EQ(s.alpha("levelGroupBack_button"), c.groupBack);
        EXPECT_EQ(s.alpha("levelBack_button"), c.levelBack);
        EXPECT_EQ(s.view->lockedStarCounterView().local().alpha, c.badge);
    }
}

TEST(LevelSelectView, ContentChangesAtTheRefreshPointOrAtOnceWhenInterrupted) {
    Screen s(0, {3, 3, 3, 3, 3});
    s.frames(80);  // the intro has ended
    ASSERT_TRUE(s.view->animationController().complete);
    s.box.changeLevelArrowPressed.dispatch(1);
    EXPECT_EQ(s.view->levelNameText().substr(0, 4), "1-1 ");  // hidden until the refresh point
    s.frames(10);
    EXPECT_EQ(s.view->levelNameText().substr(0, 4), "1-1 ");
    s.frames(30);  // past 0.5 s
    EXPECT_EQ(s.view->levelNameText().substr(0, 4), "1-2 ");
    // Two steps within one change: the second refreshes at once.
    s.box.changeLevelArrowPressed.dispatch(1);
    s.frames(2);
    s.box.changeLevelArrowPressed.dispatch(1);
    EXPECT_EQ(s.view->levelNameText().substr(0, 4), "1-4 ");
    // A pip: the rules select it and the view plays the change.
    s.frames(80);
    s.view->hitArea("levelPip07_hitArea")->clicked.dispatch("levelPip07_hitArea");
    EXPECT_EQ(s.data->displayLevelIndex, 6);
    s.frames(40);
    EXPECT_EQ(s.view->levelNameText().substr(0, 4), "1-7 ");
}

TEST(LevelSelectView, LanguageChangeRebuildsTheTexts) {
    Screen s(24, {3});
    game::Localisation::changeLanguage("en");
    s.view->settingsView().onLanguageClick("language_hitArea");  // en -> es
    EXPECT_EQ(s.view->text("play"), game::Localisation::generalText("play"));
    EXPECT_EQ(s.view->text("quit"), game::Localisation::generalText("quit"));
    EXPECT_EQ(s.view->levelNameText(), "3-5 " + game::Localisation::levelNames[24]);
    EXPECT_EQ(s.view->text("small2"), game::Localisation::achievementPreNumberString2);
    game::Localisation::changeLanguage("en");
}

// The longest wording (Spanish) with a two-digit target would run past the card's edge at its
// full size: it is set smaller instead, in every language.
TEST(LevelSelectView, AchievementLinesFitTheirBoxesInEveryLanguage) {
    Screen s(0, {});
    // The type of a 1024 x 640 window, where small sizes come out relatively widest.
    s.rig.screen.scaleRatio = 640 / 1536.0;
    game::Localisation::changeLanguage("en");
    for (const char* language : {"es", "jp", "en"}) {
        s.view->settingsView().onLanguageClick("language_hitArea");
        ASSERT_EQ(game::Localisation::language, language);
        for (const char* name : {"achievement1", "achievement2", "achievement3", "small2", "small3"}) {
            platform::TextField* field = s.view->textField(name)->textField;
            EXPECT_LE(field->textWidth(), field->width() - 4) << language << " " << name << ": " << field->text();
        }
    }
}

// The group number stands whole on its badge with the shipped skeleton, art and fonts: the
// font's whole line (ascent to descent, the Japanese font's tall one too) fits the text's own
// box, so nothing of it is cut, and lies inside the badge as drawn, for every group in every
// language.
TEST(LevelSelectView, GroupNumberStandsWholeOnItsBadge) {
    MenuRig rig("", false);
    rig.screen.scaleRatio = 640 / 1536.0;  // a 1024 x 640 window
    rig.screen.localScreenRect = platform::Rectangle(0, 0, 1024 / rig.screen.scaleRatio, 1536);
    rig.band.onResize();
    const double r = rig.screen.scaleRatio;
    pugi::xml_document levelDocument, saveDocument;
    levelDocument.load_string(levels(80).c_str());
    saveDocument.load_string(save({}).c_str());
    for (const char* language : {"en", "es", "jp"}) {
        game::Localisation::changeLanguage(language);
        for (int group = 0; group < game::LevelSelectConstants::LEVEL_GROUP_COUNT; ++group) {
            SCOPED_TRACE(std::string(language) + ", group " + std::to_string(group + 1));
            game::LevelSelectSignalBox box;
            game::LevelSelectData data(group * 10, levelDocument, saveDocument);
            game::LevelSelectSystem system(data, box);
            LevelSelectView view(*rig.menuSheet, data, box, *rig.gameUiSheet);
            for (int i = 0; i < 90; ++i) {  // past the intro
                rig.tick();
                view.update();
            }
            const qw::SpineBoneTextField& number = *view.textField("group");
            platform::TextField& field = *number.textField;
            ASSERT_EQ(field.text(), std::to_string(group + 1));
            const double line = field.textHeight(), width = field.textWidth();
            EXPECT_LE(line + 2 * platform::TextField::GUTTER, field.height()) << "the line's foot is cut";
            EXPECT_LE(width + 2 * platform::TextField::GUTTER, field.width());
            // The line's box on the screen, in design units: centred across the text's box, one
            // gutter below its top.
            const platform::DisplayObject& holder = *number.onScreenObject();
            ASSERT_EQ(holder.rotation, 0);
            game_test::DrawnBox text;
            const double left = (field.width() - width) / 2, top = platform::TextField::GUTTER + field.y;
            text.add((holder.x + left * holder.scaleX) / r, (holder.y + top * holder.scaleY) / r);
            text.add((holder.x + (left + width) * holder.scaleX) / r, (holder.y + (top + line) * holder.scaleY) / r);
            auto* badge = dynamic_cast<qw::QWSprite*>(view.skeleton().findAttachment("groupBadge")->view());
            ASSERT_NE(badge, nullptr);
            const game_test::DrawnBox plate = game_test::drawnBox(*badge, *rig.menuSheet);
            EXPECT_TRUE(plate.contains(text)) << "text " << text << ", badge " << plate;
        }
    }
    game::Localisation::changeLanguage("en");
}

TEST(LevelSelectView, AShortLevelFileShowsEmptyPipsAndNumbersOnly) {
    Screen s(21, {3, 3, 3}, 23);  // levels 20 to 22 in the third group
    game::Localisation::levelNames.resize(21);  // and a title list one short
    s.box.changeLevelArrowPressed.dispatch(1);
    s.frames(80);
    EXPECT_EQ(s.data->displayLevelIndex, 2);
    EXPECT_EQ(s.view->levelNameText(), "3-3 ");
    EXPECT_EQ(s.alpha("levelNext_button"), 0.25);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.alpha("levelPip9_star" + std::to_string(k)), 0);
    s.view->hitArea("levelPip09_hitArea")->clicked.dispatch("levelPip09_hitArea");
    EXPECT_EQ(s.data->displayLevelIndex, 2);
    game::Localisation::changeLanguage("en");
}

// With the settings panel open, a click on the panel's picture reaches nothing of the level
// select under it (the previous-level arrow lies under its language row); a click beside the
// panel still works the level select. Points beside the language entry are in that entry's
// own frame, in design units.
TEST(LevelSelectView, AClickOnTheOpenSettingsPanelActsOnThePanelOnly) {
    struct Case {
        const char* what;
        int width, height;
        const char* language;
        std::optional<platform::Point> besideLanguage;  // none: the next-level arrow's centre
        int levelAfter;
    };
    const Case cases[] = {
        {"beside EN", 1024, 640, "en", platform::Point(230, 0), 8},
        {"beside JP", 1024, 640, "jp", platform::Point(250, 30), 8},
        {"the panel's empty space right of the effects entry", 2560, 1080, "en", platform::Point(425, -85), 8},
        {"the next-level arrow beside the panel", 1024, 640, "en", std::nullopt, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s(8, std::vector<int>(10, 3), 80, true);  // on 1-9
        // The window's size, measured as the game measures it: 2048 x 1536 design units, scaled
        // to the height.
        qw::QWApplicationInfo info("Murkwiggle", "test", 60, 2048, 1536, true, qw::ScreenScalePriority::VERTICAL);
        s.rig.stage.setSize(c.width, c.height);
        platform::Event resized(platform::EventType::RESIZE);
        s.rig.stage.dispatchEvent(resized);
        game::Localisation::changeLanguage("en");
        game::SettingsPanelView& panel = s.view->settingsView();
        while (game::Localisation::language != c.language) panel.onLanguageClick("language_hitArea");
        s.frames(100);  // the intro has ended
        panel.togglePanel(true);  // as a click on the cog
        s.frames(60);             // the panel has slid in
        ASSERT_TRUE(game::SettingsPanelView::isPanelOpen);
        platform::Point at;
        if (c.besideLanguage) {
            at = panel.hitArea("language_hitArea")->getSprite()->localToGlobal(*c.besideLanguage);
            ASSERT_NE(s.view->hitArea("levelBack_hitArea")->getSprite()->hitTestPointer(at), nullptr)
                << "the point lies over the previous-level arrow";
        } else {
            at = s.view->hitArea("levelNext_hitArea")->getSprite()->localToGlobal(platform::Point(0, 0));
        }
        click(s.rig.stage, at);
        s.frames(60);
        EXPECT_EQ(s.data->selectedLevelIndex(), c.levelAfter);
        game::Localisation::changeLanguage("en");
    }
}
