/*
 * Checks the texts and layout of the star counter and of the locked badge, which shows how many
 * stars the next group still needs. The views take their numbers from static counts when they are
 * built, so each test sets the counts first and constructs the view afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWTextField.h"
#include "game/Localisation.h"
#include "game/StarCounter.h"
#include "game/general/LockedStarCounterView.h"
#include "game/general/StarCounterView.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace game;

namespace {

// Saves the shared star counts and localisation texts before each test and puts them back after
// it, so that a test can overwrite them without affecting later ones.
class StarCounters : public ::testing::Test {
protected:
    void SetUp() override {
        _collected = StarCounter::collectedStarCount;
        _total = StarCounter::totalAvailableStarCount;
        // Copies the current texts out before load_string replaces the whole document.
        _texts.reset(Localisation::localisationXml);
        Localisation::localisationXml.load_string(
            "<data><text><general><unlock>Unlock</unlock></general></text></data>");
    }
    void TearDown() override {
        StarCounter::collectedStarCount = _collected;
        StarCounter::totalAvailableStarCount = _total;
        Localisation::localisationXml.reset(_texts);
    }
    static std::string text(qw::QWTextField* field) { return field->textField()->text(); }

    platform::Stage stage{1024, 640};
    std::unique_ptr<qw::QWTilesheet> sheet = displaytest::sheetOf({"blackLosenge", "iconStar", "iconLock"});
    platform::Sprite host;
    // Declared after the host and the sheet it is built on, so it is destroyed before them.
    qw::DrawTilesLayer layer{host, *sheet, true, 24};

private:
    int _collected = 0, _total = 0;
    pugi::xml_document _texts;
};

}  // namespace

TEST_F(StarCounters, CollectedOutOfAvailable) {
    StarCounter::collectedStarCount = 12;
    StarCounter::totalAvailableStarCount = 240;
    StarCounterView view(layer);
    EXPECT_EQ(text(view.countField()), "12");
    EXPECT_EQ(text(view.totalField()), "/240");
    EXPECT_EQ(layer.displayableCount(), 2);  // badge and star
    view.local().x = 500;
    view.update();
    // update() carries the view's position over to its text: the field sits 150 to the left, so
    // 500 gives 350.
    EXPECT_DOUBLE_EQ(view.countField()->getGlobal().x, 350);
    view.destroy();
    EXPECT_EQ(layer.displayableCount(), 0);
    EXPECT_EQ(stage.root().numChildren(), 0);
}

TEST_F(StarCounters, StarsStillNeededForTheNextGroup) {
    struct Case {
        int collected;
        const char* needed;
        double alpha;
    };
    // The text is the next group's threshold minus the stars collected: 20 gives 30 - 20 = 10.
    // Exactly 30 already reaches that group, so the next threshold is 45 and 15 are needed. At 105
    // the text is -105, as with a threshold of 0, and the badge is invisible.
    for (const Case& c : {Case{20, "10", 1}, Case{30, "15", 1}, Case{0, "15", 1}, Case{105, "-105", 0}}) {
        SCOPED_TRACE(c.collected);
        StarCounter::collectedStarCount = c.collected;
        LockedStarCounterView view(layer, true);
        EXPECT_EQ(text(view.countField()), c.needed);
        EXPECT_EQ(text(view.unlockField()), "Unlock");
        EXPECT_EQ(view.local().alpha, c.alpha);
        view.local().y = 400;
        view.update();
        // A visible badge keeps the y it was given; for a hidden one update() replaces the 400
        // with HIDDEN_Y.
        EXPECT_EQ(view.local().y, c.alpha == 0 ? LockedStarCounterView::HIDDEN_Y : 400);
    }
}

TEST_F(StarCounters, ShortAndLongLockedBadges) {
    StarCounter::collectedStarCount = 20;
    LockedStarCounterView shortForm(layer, false);
    EXPECT_EQ(shortForm.unlockField()->local().alpha, 0);
    EXPECT_EQ(shortForm.countField()->local().x, 0);
    EXPECT_EQ(shortForm.starSprite()->local().x, -40);
    EXPECT_EQ(shortForm.lockSprite()->local().x, 120);
    EXPECT_EQ(shortForm.local().scaleX, 0.75);

    // In both forms the star stays 40 to the left of the count (0 and -40, 330 and 290), while the
    // lock changes from the right side to the left.
    LockedStarCounterView longForm(layer, true);
    EXPECT_EQ(longForm.unlockField()->local().alpha, 1);
    EXPECT_EQ(longForm.countField()->local().x, 330);
    EXPECT_EQ(longForm.starSprite()->local().x, 290);
    EXPECT_EQ(longForm.lockSprite()->local().x, -380);
}
