#include <gtest/gtest.h>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/input/QWUserInput.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "game/menus/MenuRig.h"
#include "game/screens/buttonprompt/ButtonPromptController.h"
#include "platform/Sprite.h"

using game::ButtonPromptController;
using qw::QWUserInput;

TEST(ButtonPrompts, FollowTheLastDeviceUntilDestroyed) {
    MenuRig rig;
    menufixture::Skeleton file;
    file.bones = {{"a", "key_space"}, {"b", "key_space"}};
    qw::SkeletonData data(file.json(), "prompts");
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *rig.menuSheet, true, 24);
    qw::Skeleton skeleton(data, [&](const std::string& image) { return std::make_unique<qw::SpineQWSprite>(image, layer); });
    ButtonPromptController first(skeleton, {{"a", "button_a", "key_space"}});
    ButtonPromptController second(skeleton, {{"b", "button_b", "key_z"}});
    qw::Bone& a = *skeleton.findBone("a");
    qw::Bone& b = *skeleton.findBone("b");
    auto image = [&](const char* slot) { return skeleton.findAttachment(slot)->currentImageName.value_or(""); };

    EXPECT_EQ(a.local.alpha, 0);  // the mouse is the device at start
    EXPECT_EQ(b.local.alpha, 0);
    struct Step {
        int device;
        double alpha;
        const char *imageA, *imageB;
    };
    // The mouse hides the prompts and leaves their pictures as they were.
    const Step steps[] = {{QWUserInput::KEYBOARD, 1, "key_space", "key_z"},
                          {QWUserInput::JOYPAD, 1, "button_a", "button_b"},
                          {QWUserInput::MOUSE, 0, "button_a", "button_b"},
                          {QWUserInput::KEYBOARD, 1, "key_space", "key_z"}};
    for (const Step& s : steps) {
        QWUserInput::setLastInputType(s.device);
        rig.tick();  // the change is reported at the start of the next frame
        EXPECT_EQ(a.local.alpha, s.alpha) << s.device;
        EXPECT_EQ(b.local.alpha, s.alpha) << s.device;
        EXPECT_EQ(image("a"), s.imageA);
        EXPECT_EQ(image("b"), s.imageB);
    }
    first.destroy();  // one owner gone: the other prompts still follow
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);
    rig.tick();
    EXPECT_EQ(image("a"), "key_space");
    EXPECT_EQ(image("b"), "button_b");
    // A prompt bone the skeleton lacks is a broken skeleton file, named in the error.
    EXPECT_THROW(ButtonPromptController(skeleton, {{"missing", "button_a", "key_space"}}), std::runtime_error);
    QWUserInput::setLastInputType(QWUserInput::MOUSE);
    rig.tick();
}
