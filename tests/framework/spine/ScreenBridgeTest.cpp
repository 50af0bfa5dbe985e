// Skeletons on screen: tile views, clickable areas and bone texts.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/DisplayTestSupport.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/render/RenderTarget.h"
#include "support/GoldenImage.h"

using qw::Skeleton;
using qw::SkeletonData;

namespace {

// The file's y points up, so label's y of -30 puts it 30 below panel on screen, and button's
// rotation of -90 is a clockwise quarter turn there. The slots give the tests a plain image, a
// bounding box and an image that share one bone, and the skin entry "spare" has a box but no slot,
// which the refusal test relies on. The expected coordinates and the golden image below are worked
// out from these numbers, so they change together.
const char* kPanel = R"({
  "bones": [
    {"name": "panel", "x": 0, "y": 0},
    {"name": "button", "parent": "panel", "x": 100, "rotation": -90},
    {"name": "label", "parent": "panel", "x": 40, "y": -30}
  ],
  "slots": [
    {"name": "back", "bone": "panel", "attachment": "square"},
    {"name": "button_hitArea", "bone": "button", "attachment": "button_hitArea"},
    {"name": "arrow", "bone": "button", "attachment": "arrow"}
  ],
  "skins": {"default": {
    "back": {"square": {"scaleX": 3, "scaleY": 3}},
    "button_hitArea": {"button_hitArea": {"type": "boundingbox", "vertices": [0, 0, 100, 0, 100, 20, 0, 20]}},
    "arrow": {"arrow": {"x": 20, "y": 0}},
    "spare": {"spare_hitArea": {"type": "boundingbox", "vertices": [0, 0, 1, 1]}}
  }},
  "animations": {"wave": {"bones": {
    "panel": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": -30}]},
    "button": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.5, "y": 0.5}]}
  }}}
})";

// A stage, screen metrics at a chosen scale ratio, and the panel skeleton placed at (200, 100).
struct Scene {
    // Members are built in the order they are declared, so the stage must stay ahead of the screen
    // info that takes it, and the data ahead of its skeleton. The null argument stands where the
    // golden test passes a function that makes sprites, so this skeleton has no tile views. The
    // last call carries the new local position down to the bones: button ends at (300, 100) and
    // label at (240, 130) in design units.
    explicit Scene(double ratio = 0.5) : stage(1024, 640), screen(stage), data(kPanel, "panel.json"), skeleton(data, nullptr) {
        screen.scaleRatio = ratio;
        skeleton.local().x = 200;
        skeleton.local().y = 100;
        skeleton.updatePosition();
    }
    platform::Stage stage;
    qw::QWScreenInfo screen;
    SkeletonData data;
    Skeleton skeleton;
};

}  // namespace

TEST(SpineBoneHitArea, ARotatedBoxIsHitWhereItIsDrawn) {
    Scene scene;
    qw::SpineBoneHitArea area("button_hitArea", scene.skeleton);
    platform::Sprite* sprite = area.getSprite();
    ASSERT_NE(sprite, nullptr);
    // Zero alpha keeps the area unseen, and the hits below show that it still takes the pointer,
    // which visible = false does not allow.
    EXPECT_EQ(sprite->alpha, 0);
    // The bone turns 90 degrees clockwise on screen: the box (0..100 along the bone, 0..20 above
    // it) now hangs below the bone at (300, 100), to its left.
    auto hit = [&](double designX, double designY) {
        // Points are given in design units and the stage is hit in screen units, so (310, 150) is
        // tested at (155, 75).
        const platform::Point p(designX * 0.5, designY * 0.5);
        return scene.stage.root().hitTestPointer(p) == sprite;
    };
    // Turned with its bone, the box covers x from 300 to 320 and y from 100 to 200 in design
    // units. The second point, (319, 195), lies just inside its far corner, so a box of the wrong
    // length or width would miss it.
    EXPECT_TRUE(hit(300 + 10, 100 + 50));
    EXPECT_TRUE(hit(300 + 19, 100 + 95));
    EXPECT_FALSE(hit(300 + 50, 100 - 10));  // where the unturned box would be
    EXPECT_FALSE(hit(300 - 10, 100 + 50));  // the other side of the bone
    area.set_visible(false);
    EXPECT_FALSE(hit(300 + 10, 100 + 50));

    // A plain scaled bone: position and scale times the screen ratio.
    scene.skeleton.getBoneByName("button")->local.rotation = 0;
    // With the turn gone, button sits at 0 + 100 * 2 = 200 across and 25 down in design units,
    // which the ratio of 0.5 makes (100, 12.5) on screen. The scale is 2 * 0.5 = 1.
    scene.skeleton.local().scaleX = scene.skeleton.local().scaleY = 2;
    scene.skeleton.local().x = 0;
    scene.skeleton.local().y = 25;
    scene.skeleton.updatePosition();
    // The area reads the bone's global transform, so it has to be updated after the skeleton; the
    // other way round it would keep the earlier place.
    area.updatePosition();
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    EXPECT_DOUBLE_EQ(sprite->y, 12.5);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 1);
    EXPECT_DOUBLE_EQ(sprite->scaleY, 1);
    EXPECT_NEAR(sprite->rotation, 0, 1e-12);
}

TEST(SpineBoneHitArea, SignalsRollOverOutAndClickOnce) {
    Scene scene;
    qw::SpineBoneHitArea area("button_hitArea", scene.skeleton);
    // One list for the three signals records their order as well as their number, so a repeated or
    // misplaced signal changes the comparison.
    std::vector<std::string> heard;
    area.clicked.add([&](const std::string& n) { heard.push_back("click " + n); });
    area.rolledOver.add([&](const std::string& n) { heard.push_back("over " + n); });
    area.rolledOut.add([&](const std::string& n) { heard.push_back("out " + n); });
    auto send = [&](const char* type) {
        // The events go straight to the sprite, so the position of (0, 0) plays no part and no hit
        // test is involved.
        platform::MouseEvent e(type, 0, 0);
        area.getSprite()->dispatchEvent(e);
    };
    // An out with no over before it is silent, and so is the second over in a row, since the area
    // remembers whether the pointer is on it. Clicks do not depend on that state: the last one
    // comes after the out and is still heard. Six events therefore give four entries.
    send(platform::EventType::MOUSE_OUT);
    send(platform::EventType::MOUSE_OVER);
    send(platform::EventType::MOUSE_OVER);
    send(platform::EventType::CLICK);
    send(platform::EventType::MOUSE_OUT);
    send(platform::EventType::CLICK);
    EXPECT_EQ(heard, (std::vector<std::string>{"over button_hitArea", "click button_hitArea", "out button_hitArea",
                                               "click button_hitArea"}));
    // Destroying it from inside its own click leaves the root and stops the signals.
    area.clicked.add([&](const std::string&) { area.destroy(); }, &area);
    // The sprite is fetched before the dispatch starts, and the area gives it up while the event
    // is still being handled. After this call getSprite() is null, so send must not be used again.
    send(platform::EventType::CLICK);
    EXPECT_EQ(area.getSprite(), nullptr);
    // The area's sprite was the root's only child, so a count of zero shows that destroy took it
    // off the stage.
    EXPECT_EQ(scene.stage.root().numChildren(), 0);
}

TEST(SpineBoneHitArea, RefusesNamesWithoutABoundingBox) {
    Scene scene;
    // The three names fail in different ways: "nothing" is not in the file, "arrow" has a slot but
    // holds an image, and "spare" has a box but no slot to tie it to a bone.
    const std::pair<const char*, const char*> cases[] = {
        {"nothing", "no bounding box"},
        {"arrow", "no bounding box"},
        {"spare", "no slot of that name"},
    };
    for (auto [name, problem] : cases) {
        SCOPED_TRACE(name);
        try {
            qw::SpineBoneHitArea area(name, scene.skeleton);
            // Reached only when the constructor does not throw. An exception of a type outside
            // std::runtime_error is not caught here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix. The file name in it is the one Scene gave to the data, which lets a reader
            // of the message find the skeleton at fault.
            EXPECT_EQ(message.rfind(std::string("panel.json: hit area '") + name + "': ", 0), 0u) << message;
            EXPECT_NE(message.find(problem), std::string::npos) << message;
        }
    }
}

TEST(SpineBoneTextField, BoxesBitmapsAndPlacement) {
    Scene scene;
    const std::string font = platform::Font::registerFont("fonts/Comfortaa-Bold.ttf");
    qw::SpineBoneTextField text("label", scene.skeleton, 0, 10);
    // Text before any format, and a box with no area, still make an image.
    text.setSize(0, 0);
    text.setText("early");
    ASSERT_NE(text.textBitmap()->bitmapData, nullptr);
    // A bitmap needs at least one pixel, so a width of 0 is raised to 1.
    EXPECT_EQ(text.textBitmap()->bitmapData->width(), 1);

    text.setSize(1500, 80);
    // The centre is the offset from the bone to the box's top left corner, in design units and not
    // scaled by the ratio. Halves are cut towards zero: a box of 5 by 3 gives (-2, -1), not (-2.5,
    // -1.5).
    EXPECT_EQ(text.centre(), platform::Point(-750, -40));
    text.setSize(5, 3);
    EXPECT_EQ(text.centre(), platform::Point(-2, -1));

    platform::TextFormat format;
    format.font = font;
    format.size = 50;
    format.color = 0xFFFFFF;
    text.setFormat(format);
    text.setSize(560, 60);
    text.setText("Hello");
    // At a ratio of 0.5 the size of 50 is set as 25 and the width of 560 becomes 280 pixels. The
    // constructor's last argument, 10, is also in design units: it moves the field up by 5 pixels
    // and takes 5 off the image's height, so 60 gives 30 - 5 = 25.
    EXPECT_DOUBLE_EQ(*text.textField->defaultTextFormat().size, 25);
    EXPECT_DOUBLE_EQ(text.textField->y, -5);
    EXPECT_EQ(text.textBitmap()->bitmapData->width(), 280);
    EXPECT_EQ(text.textBitmap()->bitmapData->height(), 25);
    EXPECT_TRUE(text.textBitmap()->bitmapData->transparent());

    // The bitmap follows the bone: label at (240, 130) design, box corner at (-280, -30).
    text.updatePosition();
    // This reference is taken once and read again after the bone turns, so the later checks also
    // need updatePosition to move the same object and not replace it.
    const platform::DisplayObject& shown = *text.onScreenObject();
    // The corner is worked out in design units and scaled last: (-40, 100) becomes (-20, 50).
    EXPECT_DOUBLE_EQ(shown.x, (240 - 280) * 0.5);
    EXPECT_DOUBLE_EQ(shown.y, (130 - 30) * 0.5);
    // A turned bone turns the text by its angle, about the bone.
    scene.skeleton.getBoneByName("panel")->local.rotation = std::numbers::pi / 2;
    scene.skeleton.getBoneByName("panel")->local.scaleX = 2;
    scene.skeleton.getBoneByName("panel")->local.scaleY = 2;
    scene.skeleton.updatePosition();
    text.updatePosition();
    // Local rotation is in radians and the display object's is in degrees. The scale stays 2 and
    // is not halved by the ratio, because the bitmap was already drawn at screen size; a hit area,
    // whose box is in design units, does take the ratio into its scale.
    EXPECT_NEAR(shown.rotation, 90, 1e-9);
    EXPECT_NEAR(shown.scaleX, 2, 1e-9);
    EXPECT_NEAR(shown.scaleY, 2, 1e-9);
    text.set_visible(false);
    EXPECT_FALSE(text.visible());

    // A background colour makes the bitmap opaque, where the 0 passed above left it transparent.
    // The corner pixel shows the colour itself with full alpha.
    qw::SpineBoneTextField filled("label", scene.skeleton, 0x51D1E9);
    filled.setFormat(format);
    filled.setSize(100, 40);
    filled.setText("x");
    EXPECT_FALSE(filled.textBitmap()->bitmapData->transparent());
    EXPECT_EQ(filled.textBitmap()->bitmapData->getPixel32(0, 0), 0xFF51D1E9u);
}

// A label set to shrink keeps its size when its word fits, and is set only as small as it must
// be when the word is too wide for the box or its line too tall; a resize works it out again
// from the format's own size.
TEST(SpineBoneTextField, ShrinkToFitSetsOnlyWordsThatDoNotFitSmaller) {
    Scene scene(640 / 1536.0);
    struct Case {
        const char* font;
        const char* word;
        int width, size;
        bool shrinks;
    };
    const Case cases[] = {
        {"fonts/Comfortaa-Bold.ttf", "Music", 180, 50, false},
        {"fonts/Comfortaa-Bold.ttf", "Effects", 180, 52, true},    // too wide
        {"fonts/Comfortaa-Bold.ttf", "PANTALLA COMPLETA", 400, 50, true},
        {"fonts/Mplus1-Bold.otf", "音楽", 180, 58, true},           // its line is taller than the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        platform::TextFormat format;
        format.font = platform::Font::registerFont(c.font);
        format.size = c.size;
        format.bold = true;
        qw::SpineBoneTextField label("label", scene.skeleton, 0x51D1E9);
        label.setFormat(format);
        label.setSize(c.width, 58);
        label.shrinkToFit = true;
        // The first ratio comes back at the end, after a larger one. If shrinking started from the
        // size last set, the word would not grow at the second ratio, or would drift by the third.
        // For "Music" the full sizes are about 20.8, 35.2 and 20.8.
        for (const double ratio : {640 / 1536.0, 1080 / 1536.0, 640 / 1536.0}) {
            scene.screen.scaleRatio = ratio;
            // The new ratio reaches the label only through this call, and the text is set after it
            // so that it is fitted to the new box.
            label.resizeToScreen();
            label.setText(c.word);
            platform::TextField& field = *label.textField;
            const double size = *field.defaultTextFormat().size, full = c.size * ratio;
            // The text must stay four pixels narrower than the field, while its height may use the
            // whole field.
            EXPECT_LE(field.textWidth(), field.width() - 4);
            EXPECT_LE(field.textHeight(), field.height());
            // Being smaller than the full size is not enough, as a tiny font would pass that as
            // well, so the word must also take over nine tenths of the box in one direction.
            if (c.shrinks) {
                EXPECT_LT(size, full);
                // no smaller than it must be: the word still fills its box one way
                EXPECT_TRUE(field.textWidth() > 0.9 * (field.width() - 4) || field.textHeight() > 0.9 * field.height())
                    << size;
            } else {
                EXPECT_DOUBLE_EQ(size, full);
            }
        }
    }
}

TEST(SpineGolden, PosedSkeletonDrawsAsTiles) {
    constexpr int kSize = 128;
    // The arrow fills the left half of the sheet: a bar and a head whose columns shrink from 12
    // pixels to 2, so it points right. The square's dark corner is at its top left. Neither
    // picture looks the same when turned or mirrored, so a wrong transform shows in the golden
    // image.
    auto image = std::make_shared<platform::BitmapData>(32, 16, true, 0x00000000);
    image->fillRect(0, 5, 10, 6, 0xFF3060FF);
    for (int i = 0; i < 6; ++i) image->fillRect(10 + i, 2 + i, 1, 12 - 2 * i, 0xFFFFFFFF);
    image->fillRect(16, 0, 16, 16, 0xFFFF9020);
    image->fillRect(16, 0, 5, 5, 0xFF000000);
    auto sheet = displaytest::sheetFromXml(
        "<TextureAtlas><SubTexture name=\"arrow\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"
        "<SubTexture name=\"square\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/></TextureAtlas>",
        image);
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *sheet, false, qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    SkeletonData data(kPanel);
    Skeleton skeleton(data, [&](const std::string& name) { return std::make_unique<qw::SpineQWSprite>(name, layer); });
    skeleton.local().x = 30;
    skeleton.local().y = 45;
    skeleton.local().scaleX = skeleton.local().scaleY = 0.8;
    qw::SpineAnimationController controller(data.getAnimation("wave"), skeleton, false);
    // Midway between the keys at 0 and 1 the symmetric curve gives half the turn, -15 degrees, and
    // the button's scale is 1.25 by 0.75. The controller changes local values only, so the
    // skeleton's update has to follow before anything is drawn.
    controller.update(0.5);
    skeleton.updatePosition();
    EXPECT_EQ(layer.displayableCount(), 2);  // the bounding box draws nothing

    testutil::RenderTarget target(kSize, kSize);
    target.clear(0x202830);
    // The layer first writes its tiles into the host's graphics, and only then is the host drawn
    // to the target. Both images come from one sheet, so they must go out in a single batch.
    layer.clearGraphics();
    layer.render(1, 1);
    platform::RenderContext ctx(target.renderer());
    host.render(ctx, platform::Matrix(), 1.0);
    EXPECT_EQ(ctx.batches(), 1);

    constexpr int kTolerance = 3;  // per channel, 0..255
    const auto actual = testutil::shrinkRender(target, kSize, kSize);
    testutil::expectMatchesGolden(*actual, MURKWIGGLE_FIXTURES "/spine/golden_pose.png",
                                  std::filesystem::absolute("spine_golden_pose_actual.png").string(), kTolerance);
}

// A bone turned under a parent scaled unevenly skews; its click area and its text take the
// skew with the rest of the bone's transform (mirroring too), not only position, turn and scale.
TEST(SpineBoneHitArea, AreasAndTextsFollowSkewedAndMirroredBones) {
    struct Case {
        const char* name;
        double parentScaleX, parentScaleY, parentDegrees, boneDegrees;
    };
    // In the "skewed" case the bone's axes become about (1.73, 0.25) and (-1, 0.43), which are no
    // longer at right angles, so no mix of turn and scale alone can match them. A negative parent
    // scale flips the box over as well.
    const Case cases[] = {
        {"turned only", 1, 1, 0, 90},
        {"skewed", 2, 0.5, 0, 30},
        {"skewed under a turned parent", 1, 3, 20, -50},
        {"mirrored and skewed", -1.5, 1, 0, 45},
    };
    const std::string font = platform::Font::registerFont("fonts/Comfortaa-Bold.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // The area and the text are made while the skeleton is at rest and the bones are changed
        // later, so the updates below have to carry the whole transform over.
        qw::SpineBoneHitArea area("button_hitArea", scene.skeleton);
        qw::SpineBoneTextField text("label", scene.skeleton);
        platform::TextFormat format;
        format.font = font;
        format.size = 40;
        text.setFormat(format);
        text.setSize(200, 60);
        text.setText("Skew");
        qw::Bone& panel = *scene.skeleton.getBoneByName("panel");
        panel.local.scaleX = c.parentScaleX;
        panel.local.scaleY = c.parentScaleY;
        panel.local.rotation = c.parentDegrees * std::numbers::pi / 180;
        scene.skeleton.getBoneByName("button")->local.rotation = c.boneDegrees * std::numbers::pi / 180;
        scene.skeleton.getBoneByName("label")->local.rotation = c.boneDegrees * std::numbers::pi / 180;
        scene.skeleton.updatePosition();
        area.updatePosition();
        text.updatePosition();
        const double r = 0.5;  // the scene's screen ratio

        // The box's corners where the bone's own matrix puts them (the file's y points up).
        const platform::Matrix& m = *scene.skeleton.getBoneByName("button")->global.matrix;
        std::vector<platform::Point> corners;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 20.0}, {0.0, 20.0}}) {
            // Vertices are written with y up and the matrix works with y down, hence the minus;
            // the ratio then takes the design point to the screen.
            const platform::Point p = m.transformPoint(platform::Point(x, -y));
            corners.emplace_back(p.x * r, p.y * r);
        }
        platform::Point centre;
        for (const auto& p : corners) centre = platform::Point(centre.x + p.x / 4, centre.y + p.y / 4);
        auto hit = [&](const platform::Point& p, double towards) {
            // A factor of 0.9 pulls the point a tenth of the way in towards the centre and 1.1
            // pushes it the same share out. Checking both, at corners and edge middles, holds the
            // outline to within a tenth on either side.
            const platform::Point q(centre.x + towards * (p.x - centre.x), centre.y + towards * (p.y - centre.y));
            return scene.stage.root().hitTestPointer(q) == area.getSprite();
        };
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const platform::Point& a = corners[i];
            const platform::Point& b = corners[(i + 1) % corners.size()];
            const platform::Point middle((a.x + b.x) / 2, (a.y + b.y) / 2);
            EXPECT_TRUE(hit(a, 0.9)) << "inside corner " << i;
            EXPECT_FALSE(hit(a, 1.1)) << "outside corner " << i;
            EXPECT_TRUE(hit(middle, 0.9)) << "inside edge " << i;
            EXPECT_FALSE(hit(middle, 1.1)) << "outside edge " << i;
        }

        // Every pixel of the text's image lands where the label bone's matrix puts it.
        const platform::Matrix& l = *scene.skeleton.getBoneByName("label")->global.matrix;
        const platform::Bitmap& image = *text.textBitmap();
        const double w = image.bitmapData->width(), h = image.bitmapData->height();
        for (auto [px, py] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
            const platform::Point corner = l.transformPoint(text.centre());
            // Only the corner is scaled by the ratio; steps along the image are already in screen
            // pixels and follow the bone's axes as they are. In the "turned only" case the corner
            // (-100, -30) maps to (270, 30), so (135, 15) on screen, and the pixel at (100, 0)
            // lands at (135, 115).
            const platform::Point expected(corner.x * r + l.a * px + l.c * py, corner.y * r + l.b * px + l.d * py);
            const platform::Point shown = image.localToGlobal(platform::Point(px, py));
            EXPECT_NEAR(shown.x, expected.x, 1e-6) << "pixel " << px << ", " << py;
            EXPECT_NEAR(shown.y, expected.y, 1e-6) << "pixel " << px << ", " << py;
        }
    }
}
