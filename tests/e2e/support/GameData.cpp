/*
 * Reads level and solution text below one source root and builds save files from it. A level's
 * name is the stem of its source file and also picks its solution file, while seedSave goes by
 * position in Levels.xml, so the sorted names and the XML order have to agree.
 */
#include "e2e/support/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace e2e {

namespace fs = std::filesystem;

namespace {
const fs::path kRoot = MURKWIGGLE_SOURCE_ROOT;
}

// A file that cannot be opened gives an empty string, and so does solutionOf for a name without a
// solution file.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRoot / "art" / "levels" / "src"))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    // Directory iteration has no set order, and callers use positions in this list as level
    // indices.
    std::sort(names.begin(), names.end());
    return names;
}

std::string solutionOf(const std::string& levelName) {
    return readText(kRoot / "art" / "levels" / "solutions" / (levelName + ".txt"));
}

void seedSave(const fs::path& saveFile, int first) {
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file((kRoot / "assets" / "level" / "Levels.xml").c_str()));
    pugi::xml_document save;
    pugi::xml_node data = save.append_child("data");
    data.append_child("options").append_child("language").append_attribute("current") = "en";
    pugi::xml_node records = data.append_child("levels");
    records.append_attribute("lastplayed") = first;
    int i = 0;
    // With first = 4, indices 0 to 3 get records and play resumes at 4.
    for (pugi::xml_node level = levels.child("data").child("level"); level && i < first; level = level.next_sibling("level"), ++i) {
        pugi::xml_node r = records.append_child("level");
        r.append_attribute("cleared") = "true";
        r.append_attribute("beatTime") = "true";
        r.append_attribute("bestTime") = level.attribute("targetTime").value();
        r.append_attribute("beatMoves") = "true";
        r.append_attribute("bestMoves") = level.attribute("targetMoves").value();
    }
    ASSERT_TRUE(save.save_file(saveFile.c_str()));
}

}  // namespace e2e
