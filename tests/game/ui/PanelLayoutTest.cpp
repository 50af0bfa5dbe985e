// The results panel as laid out in its skeleton file: a button takes a click on its icon as well
// as on its label.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& named(const nlohmann::json& list, const std::string& name) {
    for (const auto& item : list)
        if (item.value("name", "") == name) return item;
    static const nlohmann::json none;
    ADD_FAILURE() << "no " << name;
    return none;
}

struct Offset {
    double x = 0, y = 0;
};

// A bone's place in the panel's units. The chain must be plain offsets (no turn, no scale) for a
// box and an icon to be compared this way.
Offset inPanel(const nlohmann::json& bones, std::string bone) {
    Offset at;
    while (bone != "panel" && !bone.empty()) {
        const auto& b = named(bones, bone);
        EXPECT_EQ(b.value("rotation", 0.0), 0.0) << bone;
        EXPECT_EQ(b.value("scaleX", 1.0), 1.0) << bone;
        EXPECT_EQ(b.value("scaleY", 1.0), 1.0) << bone;
        at.x += b.value("x", 0.0);
        at.y += b.value("y", 0.0);
        bone = b.value("parent", "");
    }
    return at;
}

}  // namespace

TEST(PanelLayout, RestartAndNextLevelTakeAClickAnywhereOnTheirIcon) {
    const std::string root = MURKWIGGLE_FIXTURES "/../..";
    const nlohmann::json skeleton = readJson(root + "/assets/spine/gameUI/skeleton.json");
    const nlohmann::json regions = readJson(root + "/art/spine/regions.json")["gameUI"]["images"];
    const nlohmann::json& skin = skeleton["skins"]["default"];
    for (const auto& [box, icon] : {std::pair{"restart_HitArea", "iconRestart"}, {"nextLevel_HitArea", "iconNextLevel"}}) {
        SCOPED_TRACE(box);
        const Offset boxAt = inPanel(skeleton["bones"], named(skeleton["slots"], box)["bone"]);
        const Offset iconAt = inPanel(skeleton["bones"], named(skeleton["slots"], icon)["bone"]);
        const auto& v = skin[box][box]["vertices"];
        ASSERT_EQ(v.size(), 8u);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (int i = 0; i < 8; i += 2) {
            left = std::min(left, boxAt.x + v[i].get<double>());
            right = std::max(right, boxAt.x + v[i].get<double>());
            top = std::min(top, boxAt.y + v[i + 1].get<double>());
            bottom = std::max(bottom, boxAt.y + v[i + 1].get<double>());
        }
        const double halfW = regions[icon]["size"][0].get<double>() / 2, halfH = regions[icon]["size"][1].get<double>() / 2;
        // The icon's round face, a little inside its square image.
        EXPECT_LE(left, iconAt.x - halfW * 0.8);
        EXPECT_GE(right, iconAt.x + halfW * 0.8);
        EXPECT_LE(top, iconAt.y - halfH * 0.8);
        EXPECT_GE(bottom, iconAt.y + halfH * 0.8);
    }
}
