/*
 * Builds the list of level records from the level file and the save, then derives the starting
 * selection and the star totals from it. Both constructors meet in build(), which parses first,
 * because the clamping and the star count need the complete list. The selection is kept as a place
 * and a group, and selectedLevelIndex() joins the two again.
 */
#include "game/screens/levelselect/LevelSelectData.h"

#include <algorithm>
#include <stdexcept>

#include "framework/user/QWUserData.h"
#include "game/StarCounter.h"
#include "game/game/level/LevelName.h"
#include "game/screens/levelselect/LevelSelectConstants.h"
#include "platform/Assets.h"

namespace game {

LevelSelectData::LevelSelectData(int startLevel) {
    // The document may end with this constructor, since each LevelInfo keeps its own copies of
    // what it read.
    pugi::xml_document levelDocument;
    const std::string text = platform::Assets::getText(LEVEL_FILE);
    if (!levelDocument.load_buffer(text.data(), text.size()))
        throw std::runtime_error(std::string(LEVEL_FILE) + ": not well-formed XML");
    build(startLevel, levelDocument, qw::QWUserData::getXml());
}

LevelSelectData::LevelSelectData(int startLevel, const pugi::xml_node& levelDocument,
                                 const pugi::xml_node& saveDocument) {
    build(startLevel, levelDocument, saveDocument);
}

void LevelSelectData::build(int startLevel, const pugi::xml_node& levelDocument, const pugi::xml_node& saveDocument) {
    try {
        parseLevelInfos(levelDocument, saveDocument);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(LEVEL_FILE) + ": " + e.what());
    }
    // Checked before the clamp, whose upper bound would otherwise be -1 and lie below its lower
    // bound.
    if (_levelInfos.empty()) throw std::runtime_error(std::string(LEVEL_FILE) + ": no level");
    // The last level played comes from the save: a value naming no level selects the nearest one.
    const int shown = std::min(levelCount(), LevelSelectConstants::LEVELS_PER_GROUP * LevelSelectConstants::LEVEL_GROUP_COUNT);
    // With ten levels per group and 25 levels, a start level of 40 becomes 24, which is place 4 of
    // group 2.
    startLevel = std::clamp(startLevel, 0, shown - 1);
    displayLevelIndex = startLevel % LevelSelectConstants::LEVELS_PER_GROUP;
    currentLevelGroupIndex = startLevel / LevelSelectConstants::LEVELS_PER_GROUP;
    getStarCount();
}

void LevelSelectData::parseLevelInfos(const pugi::xml_node& levelDocument, const pugi::xml_node& saveDocument) {
    _levelInfos.clear();
    const pugi::xml_node levels = levelDocument.child("data");
    // Save entries are paired with levels by position alone. Once the entries run out, the
    // remaining levels get an empty node and keep their defaults.
    pugi::xml_node entry = saveDocument.child("data").child("levels").child("level");
    for (pugi::xml_node level = levels.child("level"); level; level = level.next_sibling("level")) {
        try {
            _levelInfos.push_back(std::make_unique<LevelInfo>(level, entry));
        } catch (const std::runtime_error& e) {
            // The failing level has not been added yet, so the size of the list is its index.
            throw std::runtime_error(LevelName::describe(static_cast<int>(_levelInfos.size())) + ": " + e.what());
        }
        if (entry) entry = entry.next_sibling("level");
    }
}

void LevelSelectData::getStarCount() {
    // The totals are static and shared, so they start again from zero; otherwise building a second
    // list would add to the first one's stars.
    StarCounter::collectedStarCount = 0;
    StarCounter::totalAvailableStarCount = 0;
    for (const auto& info : _levelInfos) {
        StarCounter::collectedStarCount += info->starCount;
        StarCounter::totalAvailableStarCount += StarCounter::STARS_PER_LEVEL;
    }
}

const LevelInfo* LevelSelectData::getLevelInfo(int index) const {
    if (index < 0 || index >= levelCount()) return nullptr;
    return _levelInfos[static_cast<std::size_t>(index)].get();
}

int LevelSelectData::selectedLevelIndex() const {
    return displayLevelIndex + LevelSelectConstants::LEVELS_PER_GROUP * currentLevelGroupIndex;
}

}  // namespace game
