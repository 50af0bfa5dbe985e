/*
 * Checks how a level's layout text becomes a grid of map squares hung on a skeleton bone. A parsed
 * level goes to change(), which replaces the squares in the layer, and updatePosition() then
 * places them from the bone's global transform. The first half looks at local positions and
 * pictures, the second at screen positions once the bone has been moved and scaled.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "game/menus/MenuRig.h"
#include "game/screens/levelselect/LevelInfo.h"
#include "game/screens/levelselect/LevelSelectMapView.h"
#include "platform/Sprite.h"

using game::LevelSelectMapView;

namespace {
game::LevelInfo info(const std::string& text) {
    pugi::xml_document doc;
    // Both targets are filled in because a level without them is refused; their values play no
    // part in the map.
    doc.load_string(("<level targetTime=\"1\" targetMoves=\"1\">" + text + "</level>").c_str());
    return game::LevelInfo(doc.child("level"), pugi::xml_node());
}
}  // namespace

TEST(LevelMap, SquaresCentredOnTheBoneAndScaledWithIt) {
    MenuRig rig;
    menufixture::Skeleton file;
    file.bones = {{"level_layout", ""}};
    qw::SkeletonData data(file.json(), "map");
    qw::Skeleton skeleton(data, nullptr);
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *rig.menuSheet, true, 24);
    qw::Bone& bone = *skeleton.findBone("level_layout");
    LevelSelectMapView map(layer, bone);

    struct Case {
        const char* what;
        std::string text;
        std::vector<std::tuple<double, double, std::string>> squares;  // local x, y, image
    };
    // Cells are two characters long, read row by row, and 40 units apart around the centre. With 3
    // columns x is (column - 1) * 40, giving -40, 0 and 40; with 4 it runs from -60 to 60. An E
    // cell makes no square but keeps its place. The stated size sets the centre, so two cells in a
    // 2 x 2 grid stay in the upper row at y -20.
    const Case cases[] = {
        {"3 x 2 with an empty cell", "B0E3X0Y1K0V2,1,1,3,2",
         {{-40, -20, "Map/B"}, {40, -20, "Map/X"}, {-40, 20, "Map/W"}, {0, 20, "Map/J"}, {40, 20, "Map/S"}}},
        {"4 wide", "N0O0P0Q0,0,0,4,1", {{-60, 0, "Map/R"}, {-20, 0, "Map/L"}, {20, 0, "Map/U"}, {60, 0, "Map/D"}}},
        {"layout shorter than the grid", "W0I0,0,0,2,2", {{-20, -20, "Map/W"}, {20, -20, "Map/I"}}},
        {"no size", "B0B0,0,0,0,0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::LevelInfo level = info(c.text);
        // One map serves all the cases, so squares left over from the case before would break the
        // count.
        map.change(&level);
        ASSERT_EQ(map.squares().size(), c.squares.size());
        for (std::size_t i = 0; i < c.squares.size(); ++i) {
            const auto& [x, y, image] = c.squares[i];
            EXPECT_EQ(map.squares()[i]->local().x, x);
            EXPECT_EQ(map.squares()[i]->local().y, y);
            EXPECT_EQ(map.squares()[i]->tile().currentImageName(), image);
        }
    }
    EXPECT_EQ(layer.displayableCount(), 0);  // the last level's squares are gone from the layer

    // A bone at (500, 300) scaled by a half: squares 20 apart on screen, each tile half size.
    const game::LevelInfo level = info("B0B0,0,0,2,1");
    map.change(&level);
    bone.local.x = 500;
    bone.local.y = 300;
    bone.local.scaleX = bone.local.scaleY = 0.5;
    // The skeleton goes first: it works out the bone's global matrix from the local values, and
    // the map places its squares by that matrix.
    skeleton.updatePosition();
    map.updatePosition();
    const auto& left = map.squares()[0]->getGlobal();
    const auto& right = map.squares()[1]->getGlobal();
    EXPECT_NEAR(right.x - left.x, 20, 1e-9);
    EXPECT_NEAR((left.x + right.x) / 2, bone.global.matrix->tx, 1e-9);
    EXPECT_NEAR(left.y, bone.global.matrix->ty, 1e-9);
    EXPECT_NEAR(left.scaleX, 0.5, 1e-9);
    map.change(nullptr);
    EXPECT_TRUE(map.squares().empty());
}
