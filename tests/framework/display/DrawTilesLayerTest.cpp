/*
 * Checks the layer that draws many sprites as one batch. Each sprite puts a tile into the layer at
 * some depth; updatePosition works out its place, and render writes one record of floats per
 * visible tile, in depth order, which the platform then draws. The tests compare those records
 * number by number, draw them into a small target, and take sprites and layers apart in different
 * orders to see that neither side keeps hold of the other.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "platform/Graphics.h"
#include "platform/RenderContext.h"
#include "platform/Sprite.h"
#include "platform/render/RenderTarget.h"

using qw::DrawTilesLayer;
using qw::QWSprite;

namespace {

// Sprites are declared last and so are deleted before the layer. They are held by pointer so that
// the references add returns stay valid while the vector grows.
struct LayerFixture {
    explicit LayerFixture(int flags = 24) : sheet(displaytest::sheetOf({"a", "b", "c"})), layer(host, *sheet, true, flags) {}
    QWSprite& add(const std::string& image = "a", int depth = -1) {
        sprites.push_back(std::make_unique<QWSprite>(image, layer, depth));
        return *sprites.back();
    }
    int depthOf(const QWSprite& s) const { return layer.getDepth(*s.getDisplayable()); }

    platform::Sprite host;
    std::unique_ptr<qw::QWTilesheet> sheet;
    DrawTilesLayer layer;
    std::vector<std::unique_ptr<QWSprite>> sprites;
};

}  // namespace

TEST(DrawTilesLayerDepth, InsertionIndexOnThreeTiles) {
    // Depth -1 means on top. Other negative depths are added to the number of tiles: 3 - 2 = 1, 3
    // - 3 = 0, and 3 - 10 is raised to 0. Depths beyond the end become 3.
    const std::pair<int, int> cases[] = {{-1, 3}, {0, 0}, {-2, 1}, {-3, 0}, {-10, 0}, {1, 1}, {10, 3}};
    for (auto [depth, want] : cases) {
        SCOPED_TRACE(depth);
        LayerFixture f;
        f.add(); f.add(); f.add();
        QWSprite& s = f.add("b", depth);
        EXPECT_EQ(f.depthOf(s), want);
        EXPECT_EQ(f.layer.displayableCount(), 4);
    }
}

TEST(DrawTilesLayerDepth, SetDepthMovesAnExistingTile) {
    // The result is that of taking the tile out and inserting it among the two that remain, so 5
    // and -1 both give 2, and -2 gives 2 - 2 = 0.
    const std::pair<int, int> cases[] = {{5, 2}, {0, 0}, {-1, 2}, {1, 1}, {-2, 0}};
    for (auto [depth, want] : cases) {
        SCOPED_TRACE(depth);
        LayerFixture f;
        QWSprite& bottom = f.add();
        f.add(); f.add();
        f.layer.setDepth(*bottom.getDisplayable(), depth);
        EXPECT_EQ(f.depthOf(bottom), want);
        EXPECT_EQ(f.layer.displayableCount(), 3);
    }
}

// The layer and the platform must agree on the record length: a mismatch shifts every later
// record and loses tiles.
TEST(DrawTilesLayerBatch, EveryFlagCombinationDrawsBothTiles) {
    // The image is solid red, so any part of it shows a tile was drawn, whichever image the record
    // names.
    auto image = std::make_shared<platform::BitmapData>(64, 16, false, 0xFFFF0000);
    testutil::RenderTarget target(64, 24);
    for (int flags = 0; flags < 32; ++flags) {
        SCOPED_TRACE(flags);
        platform::Sprite host;
        auto sheet = displaytest::sheetFromXml(displaytest::atlasXml({"a", "b"}), image);
        DrawTilesLayer layer(host, *sheet, false, flags);
        QWSprite left("a", layer), right("b", layer);
        left.local().x = 12; left.local().y = 12;
        right.local().x = 44; right.local().y = 12;
        left.updatePosition();
        right.updatePosition();
        layer.render(1, 1);
        EXPECT_EQ(layer.tileData().size(), 2u * static_cast<std::size_t>(platform::Graphics::recordLength(flags)));

        target.clear();
        platform::RenderContext ctx(target.renderer());
        host.render(ctx, platform::Matrix(), 1.0);
        EXPECT_EQ(target.pixel(12, 12), 0xFF0000u);
        EXPECT_EQ(target.pixel(44, 12), 0xFF0000u);
        // Halfway between the tiles nothing may be drawn; red here would mean a misplaced or
        // stretched tile.
        EXPECT_EQ(target.pixel(28, 12), 0x000000u);
    }
}

TEST(DrawTilesLayerBatch, RecordValuesScaleByPositionAndSize) {
    LayerFixture f24(24);
    QWSprite& s = f24.add("b");
    s.local().x = 100; s.local().y = 50; s.local().alpha = 0.5;
    s.updatePosition();
    f24.layer.render(0.5, 0.5);
    // The record holds x, y, image index, four matrix values and alpha: 100 * 0.5 = 50, 50 * 0.5 =
    // 25, "b" is image 1, and the size factor 0.5 stands on the matrix diagonal.
    EXPECT_EQ(f24.layer.tileData(), (std::vector<float>{50, 25, 1, 0.5f, 0, 0, 0.5f, 0.5f}));

    LayerFixture f28(28);
    QWSprite& t = f28.add("c");
    t.local().x = 10; t.local().scaleX = -1; t.local().colourR = 0.25f; t.local().alpha = 0.75;
    t.updatePosition();
    f28.layer.render(2, 3);
    // The two arguments of render are separate factors: 2 applies to the position (10 * 2 = 20), 3
    // to the size (-1 * 3 = -3, a mirrored tile). Three colour values now stand between matrix and
    // alpha.
    EXPECT_EQ(f28.layer.tileData(), (std::vector<float>{20, 0, 2, -3, 0, 0, 3, 0.25f, 1, 1, 0.75f}));

    LayerFixture f1(platform::Graphics::TILE_SCALE);
    QWSprite& u = f1.add("c");
    u.local().x = 10; u.local().y = 4; u.local().scaleX = 2;
    u.updatePosition();
    f1.layer.render(2, 3);
    // One scale value replaces the matrix: scaleX 2 times the size factor 3.
    EXPECT_EQ(f1.layer.tileData(), (std::vector<float>{20, 8, 2, 6}));

    LayerFixture f0(0);  // position and image only
    QWSprite& v = f0.add("b");
    v.local().x = 10; v.local().y = 4; v.local().scaleX = 2;
    v.updatePosition();
    f0.layer.render(1, 1);
    // The scale of 2 has no place in this record and is dropped.
    EXPECT_EQ(f0.layer.tileData(), (std::vector<float>{10, 4, 1}));
}

TEST(DrawTilesLayerBatch, InvisibleTilesLeftOutAlphaZeroKept) {
    LayerFixture f;
    for (int i = 0; i < 5; ++i) {
        QWSprite& s = f.add();
        // The x value marks each tile, so the first number of a record tells which tile it belongs
        // to.
        s.local().x = i;
        s.local().alpha = 0;
    }
    f.sprites[1]->local().visible = false;
    f.sprites[3]->local().visible = false;
    for (auto& s : f.sprites) s->updatePosition();
    f.layer.render(1, 1);
    const auto& batch = f.layer.tileData();
    ASSERT_EQ(batch.size(), 3u * 8);
    // With records of 8 floats, offsets 0, 8 and 16 are the starts of the three records.
    EXPECT_EQ(batch[0], 0);
    EXPECT_EQ(batch[8], 2);
    EXPECT_EQ(batch[16], 4);

    f.sprites[1]->local().visible = true;
    f.sprites[3]->local().visible = true;
    for (auto& s : f.sprites) s->updatePosition();
    f.layer.render(1, 1);
    ASSERT_EQ(f.layer.tileData().size(), 5u * 8);
    // Hiding a tile does not take it out of the layer: shown again, it returns at its old depth.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.layer.tileData()[i * 8], i);
}

TEST(DrawTilesLayerImages, UnknownNameShowsFirstTileAndTracesEachTime) {
    LayerFixture f;
    displaytest::TraceCapture trace;
    QWSprite& s = f.add("nope");
    s.setImageName("nope");
    s.updatePosition();
    f.layer.render(1, 1);
    EXPECT_EQ(f.layer.tileData()[2], 0);
    EXPECT_EQ(s.tile().currentImageName(), "nope");
    // One line comes from the constructor and one from setImageName; render adds none. The tile
    // keeps the name it was given even though it shows image 0.
    EXPECT_EQ(trace.lines, (std::vector<std::string>(2, "ERROR: DrawTilesLayer can't find image named: nope")));
    s.setImageName("c");
    f.layer.render(1, 1);
    EXPECT_EQ(f.layer.tileData()[2], 2);
}

TEST(DrawTilesLayerLifetime, DestroyedOrDeletedTilesLeaveTheLayer) {
    LayerFixture f;
    QWSprite& a = f.add();
    f.add();
    a.destroy();
    // A depth of -1 as a result means the tile is not in the layer.
    EXPECT_EQ(f.depthOf(a), -1);
    EXPECT_EQ(f.layer.displayableCount(), 1);
    a.destroy();  // nothing left to remove
    EXPECT_EQ(f.layer.displayableCount(), 1);

    // Deleted without destroy: the layer must not keep a pointer to it.
    f.sprites.pop_back();
    EXPECT_EQ(f.layer.displayableCount(), 0);
    f.layer.render(1, 1);
    EXPECT_TRUE(f.layer.tileData().empty());
}

TEST(DrawTilesLayerLifetime, SpritesOutliveTheirLayer) {
    LayerFixture f;
    QWSprite& a = f.add("a");
    f.layer.destroy();
    EXPECT_EQ(f.layer.displayableCount(), 0);
    a.setImageName("b");
    // The index is still looked up after the layer is destroyed, so a sprite without a layer keeps
    // answering from its sheet, which must still exist.
    EXPECT_EQ(a.tile().tileSheetImageIndex(), 1);
    a.destroy();

    auto host = std::make_unique<platform::Sprite>();
    auto layer = std::make_unique<DrawTilesLayer>(*host, *f.sheet, false, 24);
    auto orphan = std::make_unique<QWSprite>("a", *layer);
    // Here the layer is deleted, not just destroyed, while the sprite is still attached; each
    // later call on the sprite would touch freed memory if it had kept the pointer.
    layer.reset();
    orphan->setImageName("c");
    orphan->destroy();
    orphan.reset();  // must not reach the deleted layer
}

TEST(DrawTilesLayerLifetime, OnlyDrawTilesLayersTakeSprites) {
    // The constructor accepts any IDisplayLayer as far as the compiler is concerned, so a wrong
    // kind of layer is found at run time. This one does nothing and exists to be refused.
    struct OtherLayer : qw::IDisplayLayer {
        void render(double, double) override {}
        void clearGraphics() override {}
        void addDistplayable(qw::IDisplayable&, int) override {}
        void destroy() override {}
        void removeDisplayable(qw::IDisplayable&) override {}
    } other;
    EXPECT_THROW(QWSprite("a", other), std::invalid_argument);
}
