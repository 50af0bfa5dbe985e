// Every committed sheet holds what the game asks it for, read with the game's own loaders:
// required images exist, every animation has frames numbered 0000 upwards without gaps, and no
// image joins an animation just because its name happens to start with that prefix.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "platform/Assets.h"

namespace {

nlohmann::json requiredNames() {
    std::ifstream in(std::string(MURKWIGGLE_FIXTURES) + "/../../art/required_names.json");
    return nlohmann::json::parse(in);
}

// A frame is the prefix, an optional "_" and four digits; the mouths' prefixes end in "_0",
// whose "0" is the first digit.
int frameNumber(const std::string& prefix, const std::string& name) {
    std::vector<std::string> stems{prefix, prefix + "_"};
    if (prefix.size() >= 2 && prefix.compare(prefix.size() - 2, 2, "_0") == 0)
        stems.push_back(prefix.substr(0, prefix.size() - 1));
    for (const auto& stem : stems) {
        if (name.size() == stem.size() + 4 && name.compare(0, stem.size(), stem) == 0) {
            const std::string digits = name.substr(stem.size());
            if (std::regex_match(digits, std::regex("[0-9]{4}"))) return std::stoi(digits);
        }
    }
    return -1;
}

}  // namespace

TEST(SheetContent, EverySheetHoldsItsNamesAndWellNumberedAnimations) {
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    const nlohmann::json required = requiredNames();
    for (const auto& [sheetName, wants] : required["sheets"].items()) {
        SCOPED_TRACE(sheetName);
        auto sheet = qw::QWTilesheet::fromAssets("spritesheets/" + sheetName);
        ASSERT_TRUE(sheet);

        for (const auto& key : {"images", "decorations"}) {
            if (!wants.contains(key)) continue;
            for (const auto& image : wants[key])
                EXPECT_NE(sheet->getImageIndexFromName(image.get<std::string>()), -1) << image;
        }

        std::vector<std::string> prefixes;
        for (const auto& p : wants.value("animations", nlohmann::json::array())) prefixes.push_back(p);
        if (prefixes.empty()) continue;
        qw::TileSheetAnimationLibrary library(prefixes, *sheet);
        for (const auto& prefix : prefixes) {
            const qw::TileSheetAnimation* animation = library.getAnimation(prefix);
            ASSERT_NE(animation, nullptr) << prefix;
            ASSERT_GE(animation->get_length(), 1) << prefix << " has no frames";
            int expected = 0;
            for (const auto& frame : animation->frames()) {
                EXPECT_EQ(frameNumber(prefix, frame), expected)
                    << "\"" << frame << "\" is not frame " << expected << " of \"" << prefix << "\"";
                ++expected;
            }
        }
    }
}

TEST(SheetContent, NameFilesListTheSheetsAnimations) {
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    const nlohmann::json required = requiredNames();
    for (const auto& [file, wanted] : required["name_files"].items()) {
        SCOPED_TRACE(file);
        const std::string text = platform::Assets::getText(file);
        // Split at "," with nothing trimmed: a stray blank or line break would become part of a name.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "no line breaks";
        EXPECT_EQ(text.find(", "), std::string::npos) << "no blank after a comma";
        EXPECT_EQ(text.find(" ,"), std::string::npos) << "no blank before a comma";
        auto sheet = qw::QWTilesheet::fromAssets("spritesheets/" + wanted["sheet"].get<std::string>());
        std::vector<std::string> names;
        size_t start = 0;
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            names.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        qw::TileSheetAnimationLibrary library(names, *sheet, wanted["prefix"], wanted["suffix"]);
        for (const auto& name : names) {
            const auto* animation = library.getAnimation(name);
            ASSERT_NE(animation, nullptr) << name;
            EXPECT_GE(animation->get_length(), 1) << name << " has no frames";
        }
    }
    for (const auto& file : required["files"]) EXPECT_TRUE(platform::Assets::exists(file.get<std::string>())) << file;
}
