#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/display/RootLayers.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace {

using qw::RootLayers;
using qw::RootSlot;

std::string rootOrder(platform::Stage& stage) {
    std::string names;
    for (platform::DisplayObject* child : stage.root().children()) names += child->name + " ";
    return names;
}

struct Named : platform::Sprite {
    explicit Named(const char* n) { name = n; }
};

TEST(RootLayers, ChildrenStackBySlotWhateverTheOrderOfAdding) {
    platform::Stage stage(1024, 640);
    Named document("doc"), pointer("pointer"), mask("mask"), curtain("curtain"), ui("ui"), pieces("pieces"),
        pieces2("pieces2"), holes("holes"), bg("bg"), cut("cut"), loose("loose");
    stage.root().addChild(&document);  // added directly, before any slot
    RootLayers::add(pointer, RootSlot::Pointer);
    RootLayers::add(mask, RootSlot::ViewMask);
    RootLayers::add(curtain, RootSlot::Curtain);
    RootLayers::add(ui, RootSlot::Interface);
    RootLayers::add(pieces, RootSlot::Pieces);
    RootLayers::add(bg, RootSlot::Background);
    RootLayers::add(holes, RootSlot::Holes);
    RootLayers::add(cut, RootSlot::CutScenes);
    RootLayers::add(pieces2, RootSlot::Pieces);  // a later child of a slot goes on top of it
    EXPECT_EQ(rootOrder(stage), "doc bg holes pieces pieces2 cut ui curtain mask pointer ");

    // Something added to the root directly lands above the pointer until the top slots are lifted.
    stage.root().addChild(&loose);
    RootLayers::keepOnTop();
    EXPECT_EQ(rootOrder(stage), "doc bg holes pieces pieces2 cut ui loose curtain mask pointer ");

    // Re-adding moves a child to another slot; removing forgets it.
    RootLayers::add(pieces, RootSlot::CutScenes);
    EXPECT_EQ(RootLayers::slotOf(pieces), RootSlot::CutScenes);
    RootLayers::remove(holes);
    EXPECT_EQ(holes.parent(), nullptr);
    EXPECT_EQ(RootLayers::slotOf(holes), std::nullopt);
    RootLayers::remove(holes);  // a second remove does nothing
    EXPECT_EQ(rootOrder(stage), "doc bg pieces2 cut pieces ui loose curtain mask pointer ");
}

TEST(RootLayers, DestroyedOrDetachedChildrenAreForgotten) {
    platform::Stage stage(1024, 640);
    Named top("top"), low("low");
    auto gone = std::make_unique<Named>("gone");
    RootLayers::add(*gone, RootSlot::Interface);
    RootLayers::add(top, RootSlot::Curtain);
    gone.reset();
    stage.root().removeChild(&top);
    RootLayers::add(low, RootSlot::Holes);
    stage.root().addChild(&top);  // back on the root, but no longer in a slot
    RootLayers::keepOnTop();
    EXPECT_EQ(RootLayers::slotOf(top), std::nullopt);
    EXPECT_EQ(rootOrder(stage), "low top ");
}

}  // namespace
