/*
 * Writes a finished level's result into the save document, all from the constructor. It marks the
 * level's entry as cleared, records time and moves, adds newly earned stars to StarCounter and
 * checks the whole list for completion. Saving comes last, so that one write holds all of these
 * changes.
 */
#include "game/game/LevelCompleteSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/user/QWUserData.h"
#include "framework/utils/NumberText.h"
#include "game/StarCounter.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelName.h"
#include "game/game/score/ScoreData.h"
#include "platform/Trace.h"

namespace game {

namespace {

pugi::xml_node levelsElement() { return qw::QWUserData::getXml().first_child().child("levels"); }

void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    // Setting a value on a null pugixml attribute does nothing, so a missing one is added first.
    if (!a) a = node.append_attribute(name);
    a.set_value(value.c_str());
}

// One result (time or moves): a new best when its whole units are at most the stored
// best's; the target is met when they are at most the target.
void recordResult(pugi::xml_node entry, const char* bestName, const char* beatName, double value, int target,
                  bool& hasBeaten) {
    const auto stored = qw::NumberText::readInt(entry.attribute(bestName).value());
    const long long whole = static_cast<long long>(std::floor(value));
    // With a stored best of 12, a value of 12.9 has 12 whole units and replaces it, while 13.0
    // stops here. A best that cannot be read stops here too.
    if (!stored || whole > *stored) return;
    setAttribute(entry, bestName, qw::NumberText::format(value));
    if (whole <= target) {
        setAttribute(entry, beatName, "true");
        if (!hasBeaten) ++StarCounter::collectedStarCount;
        // Refers to the level data's own flag, so a repeat with the same data earns no second
        // star.
        hasBeaten = true;
    }
}

}  // namespace

LevelCompleteSystem::LevelCompleteSystem(ScoreData& scoreData, LevelData& levelData) {
    const int index = CurrentLevel::get_index();
    pugi::xml_node entry = levelsElement().child("level");
    // Index 2 steps twice and ends on the third entry; a list too short ends on a null node. A
    // negative index would stay on the first entry, hence the separate test below.
    for (int i = 0; entry && i < index; ++i) entry = entry.next_sibling("level");
    if (index < 0 || !entry) {
        throw std::runtime_error(std::string(qw::QWUserData::SAVE_FILE_NAME) + ": no levels/level entry for " +
                                 LevelName::describe(index));
    }

    setAttribute(entry, "cleared", "true");
    if (!levelData.hasBeenCleared) ++StarCounter::collectedStarCount;
    recordResult(entry, "bestTime", "beatTime", scoreData.timeTakenSeconds, levelData.targetTime, levelData.hasBeatenTime);
    recordResult(entry, "bestMoves", "beatMoves", scoreData.movesTaken, levelData.targetMoves, levelData.hasBeatenMoves);
    checkAllCleared();
    qw::QWUserData::saveData();
}

// One level not cleared ends the walk with both marks untouched. A missed target only rules out
// the perfect mark.
void LevelCompleteSystem::checkAllCleared() {
    pugi::xml_node levels = levelsElement();
    bool perfect = true;
    for (pugi::xml_node entry = levels.child("level"); entry; entry = entry.next_sibling("level")) {
        if (std::string(entry.attribute("cleared").value()) != "true") {
            platform::trace("checkAllCleared(): Found not cleared level.");
            return;
        }
        if (std::string(entry.attribute("beatTime").value()) != "true" ||
            std::string(entry.attribute("beatMoves").value()) != "true")
            perfect = false;
    }
    platform::trace("checkAllCleared(): All leavels cleared.");
    setAttribute(levels, "allCleared", "true");
    platform::trace(std::string("checkAllCleared(): Perfect:,") + (perfect ? "true" : "false"));
    if (perfect) setAttribute(levels, "allPerfect", "true");
}

}  // namespace game
