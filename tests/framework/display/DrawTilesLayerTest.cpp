#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "platform/Sprite.h"

using qw::DrawTilesLayer;
using qw::QWSprite;

namespace {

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

TEST(DrawTilesLayerBatch, RecordLengthFollowsFlags) {
    const std::pair<int, std::size_t> cases[] = {{24, 16}, {28, 22}, {0, 8}};
    for (auto [flags, floats] : cases) {
        SCOPED_TRACE(flags);
        LayerFixture f(flags);
        f.add().updatePosition();
        f.add().updatePosition();
        f.layer.render(1, 1);
        EXPECT_EQ(f.layer.tileData().size(), floats);
    }
}

TEST(DrawTilesLayerBatch, RecordValuesScaleByPositionAndSize) {
    LayerFixture f24(24);
    QWSprite& s = f24.add("b");
    s.local().x = 100; s.local().y = 50; s.local().alpha = 0.5;
    s.updatePosition();
    f24.layer.render(0.5, 0.5);
    EXPECT_EQ(f24.layer.tileData(), (std::vector<float>{50, 25, 1, 0.5f, 0, 0, 0.5f, 0.5f}));

    LayerFixture f28(28);
    QWSprite& t = f28.add("c");
    t.local().x = 10; t.local().scaleX = -1; t.local().colourR = 0.25f; t.local().alpha = 0.75;
    t.updatePosition();
    f28.layer.render(2, 3);
    EXPECT_EQ(f28.layer.tileData(), (std::vector<float>{20, 0, 2, -3, 0, 0, 3, 0.25f, 1, 1, 0.75f}));

    LayerFixture f0(0);
    QWSprite& u = f0.add("c");
    u.local().x = 10; u.local().y = 4; u.local().scaleX = 2;
    u.updatePosition();
    f0.layer.render(2, 3);
    EXPECT_EQ(f0.layer.tileData(), (std::vector<float>{20, 8, 2, 6}));
}

TEST(DrawTilesLayerBatch, InvisibleTilesLeftOutAlphaZeroKept) {
    LayerFixture f;
    for (int i = 0; i < 5; ++i) {
        QWSprite& s = f.add();
        s.local().x = i;
        s.local().alpha = 0;
    }
    f.sprites[1]->local().visible = false;
    f.sprites[3]->local().visible = false;
    for (auto& s : f.sprites) s->updatePosition();
    f.layer.render(1, 1);
    const auto& batch = f.layer.tileData();
    ASSERT_EQ(batch.size(), 3u * 8);
    EXPECT_EQ(batch[0], 0);
    EXPECT_EQ(batch[8], 2);
    EXPECT_EQ(batch[16], 4);

    f.sprites[1]->local().visible = true;
    f.sprites[3]->local().visible = true;
    for (auto& s : f.sprites) s->updatePosition();
    f.layer.render(1, 1);
    ASSERT_EQ(f.layer.tileData().size(), 5u * 8);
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
    EXPECT_EQ(a.tile().tileSheetImageIndex(), 1);
    a.destroy();

    auto host = std::make_unique<platform::Sprite>();
    auto layer = std::make_unique<DrawTilesLayer>(*host, *f.sheet, false, 24);
    auto orphan = std::make_unique<QWSprite>("a", *layer);
    layer.reset();
    orphan->setImageName("c");
    orphan->destroy();
    orphan.reset();  // must not reach the deleted layer
}

TEST(DrawTilesLayerLifetime, OnlyDrawTilesLayersTakeSprites) {
    struct OtherLayer : qw::IDisplayLayer {
        void render(double, double) override {}
        void clearGraphics() override {}
        void addDistplayable(qw::IDisplayable&, int) override {}
        void destroy() override {}
        void removeDisplayable(qw::IDisplayable&) override {}
    } other;
    EXPECT_THROW(QWSprite("a", other), std::invalid_argument);
}
