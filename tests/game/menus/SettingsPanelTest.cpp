#include <gtest/gtest.h>

#include "framework/display/RootLayers.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "game/menus/MenuRig.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/MenuSkeleton.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"

using game::SettingsPanelView;

namespace {
std::string option(const char* element, const char* attribute = "on") {
    return qw::QWUserData::getXml().child("data").child("options").child(element).attribute(attribute).value();
}
}  // namespace

TEST(SettingsPanel, SelectionMovesClampedAndTheMenuKeyResetsIt) {
    MenuRig rig;
    SettingsPanelView panel(*rig.gameUiSheet);
    EXPECT_FALSE(SettingsPanelView::isPanelOpen);
    struct Case {
        int direction, index;
        const char* highlight;
    };
    // No wrap: a move past either end stays there and replays that entry's highlight.
    const Case moves[] = {{-1, 0, "music ROLLOVER"}, {1, 1, "SFX ROLLOVER"}, {5, 3, "FS ROLLOVER"},
                          {1, 3, "FS ROLLOVER"},     {-2, 1, "SFX ROLLOVER"}, {-1, 0, "music ROLLOVER"}};
    for (const Case& c : moves) {
        panel.moveSelection(c.direction);
        EXPECT_EQ(panel.selectedIndex(), c.index);
        EXPECT_EQ(panel.rolloverAnimation(), c.highlight);
    }
    panel.moveSelection(2);
    panel.togglePanel(true);  // the cog keeps the selection
    EXPECT_TRUE(SettingsPanelView::isPanelOpen);
    EXPECT_EQ(panel.mainAnimation(), "settingsPanelIN");
    EXPECT_EQ(panel.selectedIndex(), 2);
    panel.togglePanel();  // the menu key closes and selects music
    EXPECT_FALSE(SettingsPanelView::isPanelOpen);
    EXPECT_EQ(panel.mainAnimation(), "settingsPanelOUT");
    EXPECT_EQ(panel.selectedIndex(), 0);
    EXPECT_EQ(panel.rolloverAnimation(), "music ROLLOVER");

    // A panel built after one was destroyed open starts closed.
    panel.togglePanel();
    panel.destroy();
    EXPECT_TRUE(SettingsPanelView::isPanelOpen);
    SettingsPanelView second(*rig.gameUiSheet);
    EXPECT_FALSE(SettingsPanelView::isPanelOpen);
}

TEST(SettingsPanel, EachToggleActsAndIsSavedAtOnce) {
    MenuRig rig;
    SettingsPanelView panel(*rig.gameUiSheet);
    qw::Bone& music = game::MenuSkeleton::bone(panel.skeleton(), "music");
    qw::Bone& sfx = game::MenuSkeleton::bone(panel.skeleton(), "sfx");
    const bool musicWasOn = rig.sound.bgmOn;
    EXPECT_EQ(music.local.alpha, musicWasOn ? 1 : 0.5);
    EXPECT_EQ(sfx.local.alpha, 1);
    struct Case {
        int entry;  // chosen with the keys, used with the action key
        const char* element;
        const char* saved;
    };
    const Case cases[] = {
        {0, "music", musicWasOn ? "false" : "true"}, {0, "music", musicWasOn ? "true" : "false"},
        {1, "sound", "false"},                       {1, "sound", "true"},
        {3, "fullscreen", "true"},                   {3, "fullscreen", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        panel.moveSelection(-3);
        panel.moveSelection(c.entry);
        panel.onActionButtonPress();
        EXPECT_EQ(option(c.element), c.saved);
        // Written to the file at once, not only in memory.
        EXPECT_NE(rig.savedText().find(std::string("<") + c.element + " on=\"" + c.saved + "\""), std::string::npos);
    }
    EXPECT_EQ(rig.stage.displayState(), "normal");
    panel.onFSClick("");
    EXPECT_EQ(rig.stage.displayState(), "fullScreenInteractive");
    rig.sound.toggleBGM();  // leave music off, then use the mouse
    if (rig.sound.bgmOn) rig.sound.toggleBGM();
    panel.onMusicClick("music_hitArea");
    EXPECT_TRUE(rig.sound.bgmOn);
    EXPECT_EQ(music.local.alpha, 1);
    panel.onMusicClick("music_hitArea");
    EXPECT_EQ(music.local.alpha, 0.5);
    panel.onSfxClick("sfx_hitArea");
    EXPECT_FALSE(rig.sound.soundEffectsOn);
    EXPECT_EQ(sfx.local.alpha, 0.5);
}

TEST(SettingsPanel, LanguageCyclesAndRelaysEveryLabel) {
    MenuRig rig;
    game::Localisation::changeLanguage("en");
    SettingsPanelView panel(*rig.gameUiSheet);
    int changes = 0;
    panel.languageChanged.add([&] { ++changes; });
    struct Step {
        const char* code;
        const char* label;
        const char* fullscreen;
    };
    // The language code and the full-screen text in capitals; music and effects as they stand.
    const Step steps[] = {{"es", "ES", "PANTALLA COMPLETA"}, {"jp", "JP", "全画面"}, {"en", "EN", "FULL SCREEN"}};
    EXPECT_EQ(panel.labelText(2), "EN");
    int expected = 0;
    for (const Step& s : steps) {
        panel.moveSelection(-3);
        panel.moveSelection(2);
        panel.onActionButtonPress();
        EXPECT_EQ(game::Localisation::language, s.code);
        EXPECT_EQ(option("language", "current"), s.code);
        EXPECT_EQ(panel.labelText(2), s.label);
        EXPECT_EQ(panel.labelText(0), game::Localisation::generalText("music"));
        EXPECT_EQ(panel.labelText(1), game::Localisation::generalText("sfx"));
        EXPECT_EQ(panel.labelText(3), s.fullscreen);
        EXPECT_EQ(changes, ++expected);
    }
    // An unknown current language starts the cycle again at English.
    game::Localisation::language = "xx";
    panel.onLanguageClick("language_hitArea");
    EXPECT_EQ(game::Localisation::language, "en");
}

// Every label is drawn on the entries' blue, edge to edge, also once rebuilt in another
// language.
TEST(SettingsPanel, LabelsStandOnTheEntriesBlue) {
    MenuRig rig;
    game::Localisation::changeLanguage("en");
    SettingsPanelView panel(*rig.gameUiSheet);
    for (const char* language : {"en", "es", "jp"}) {
        ASSERT_EQ(game::Localisation::language, language);
        for (int entry = 0; entry < SettingsPanelView::ENTRY_COUNT; ++entry) {
            SCOPED_TRACE(std::string(language) + " " + panel.labelText(entry));
            const platform::BitmapData& pixels = *panel.label(entry)->textBitmap()->bitmapData;
            EXPECT_FALSE(pixels.transparent());
            const int right = pixels.width() - 1, bottom = pixels.height() - 1;
            for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
                EXPECT_EQ(pixels.getPixel32(x, y), 0xFF51D1E9u) << x << "," << y;
        }
        panel.onLanguageClick("language_hitArea");
    }
}

// The panel covers the screen's own texts, and its labels stand on the panel: also after a
// language change, when the screen's rebuilt texts go on top first.
TEST(SettingsPanel, LabelsStayAboveThePanelAndThePanelAboveTheScreen) {
    MenuRig rig;
    game::Localisation::changeLanguage("en");
    platform::Sprite screenText, rebuiltText;
    qw::RootLayers::add(screenText, qw::RootSlot::Interface);
    SettingsPanelView panel(*rig.gameUiSheet);
    panel.languageChanged.add([&] { qw::RootLayers::add(rebuiltText, qw::RootSlot::Interface); });
    const platform::DisplayObjectContainer& root = rig.stage.root();
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const int panelIndex = root.getChildIndex(panel.renderSprite());
        EXPECT_GT(panelIndex, root.getChildIndex(&screenText));
        if (rebuiltText.parent() == &root) {
            EXPECT_GT(panelIndex, root.getChildIndex(&rebuiltText));
        }
        for (int entry = 0; entry < SettingsPanelView::ENTRY_COUNT; ++entry)
            EXPECT_GT(root.getChildIndex(panel.label(entry)->onScreenObject()), panelIndex) << "label " << entry;
    };
    check("built");
    panel.onLanguageClick("language_hitArea");
    check("after a language change");
    qw::RootLayers::remove(screenText);
    qw::RootLayers::remove(rebuiltText);
}

// Every label keeps its own box in every language, at both ends of the window sizes, and its
// word fits inside: at the labels' size, or set smaller only where the word would not fit.
TEST(SettingsPanel, LabelsFitTheirBoxesInEveryLanguage) {
    MenuRig rig;
    game::Localisation::changeLanguage("en");
    SettingsPanelView panel(*rig.gameUiSheet);
    const int boxes[SettingsPanelView::ENTRY_COUNT] = {180, 180, 80, 500};  // music, effects, language, full screen
    for (const int windowHeight : {640, 1080}) {
        rig.screen.scaleRatio = windowHeight / 1536.0;
        for (const char* language : {"es", "jp", "en"}) {
            panel.onLanguageClick("language_hitArea");
            ASSERT_EQ(game::Localisation::language, language);
            for (int entry = 0; entry < SettingsPanelView::ENTRY_COUNT; ++entry) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(windowHeight) + " " + panel.labelText(entry));
                platform::TextField& field = *panel.label(entry)->textField;
                EXPECT_DOUBLE_EQ(field.width(), boxes[entry] * rig.screen.scaleRatio);
                EXPECT_DOUBLE_EQ(field.height(), 58 * rig.screen.scaleRatio);
                EXPECT_LE(field.textWidth(), field.width() - 4);
                EXPECT_LE(field.textHeight(), field.height());
                EXPECT_DOUBLE_EQ(panel.label(entry)->format()->size.value_or(0), 50 * game::Localisation::fontScale);
                EXPECT_LE(*field.defaultTextFormat().size, 50 * game::Localisation::fontScale * rig.screen.scaleRatio);
            }
        }
    }
}
