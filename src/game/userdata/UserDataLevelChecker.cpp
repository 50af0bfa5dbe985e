/*
 * Brings a save document up to the present level list, all in the constructor: load the level
 * file, make sure the root and containers exist, fill in absent options, append missing level
 * entries, write the save. Values already in the save are kept as they are.
 */
#include "game/userdata/UserDataLevelChecker.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "framework/io/AssetXml.h"
#include "framework/user/QWUserData.h"
#include "platform/Assets.h"

namespace game {

const std::string UserDataLevelChecker::bestTimeDefault = "99999";
const std::string UserDataLevelChecker::bestMovesDefault = "99999";

namespace {
pugi::xml_node childOrNew(pugi::xml_node parent, const char* name) {
    pugi::xml_node node = parent.child(name);
    return node ? node : parent.append_child(name);
}

// An option that exists is left alone, even without the attribute, so the player's choice
// survives.
void addOption(pugi::xml_node options, const char* name, const char* attribute, const char* value) {
    if (options.child(name)) return;
    options.append_child(name).append_attribute(attribute) = value;
}
}  // namespace

UserDataLevelChecker::UserDataLevelChecker(qw::QWUserData& userData) {
    // Loaded before the save is touched, so a throw here leaves it unchanged. The document must
    // outlive the loop below, whose nodes are only handles into it.
    const pugi::xml_document levelDocument = qw::AssetXml::load(LEVEL_FILE);
    pugi::xml_node levelRoot = levelDocument.document_element();

    pugi::xml_document& save = userData.xml();
    pugi::xml_node root = save.first_child();
    if (!root) root = save.append_child("data");
    // A template without these would leave nothing to repair into; give the save its containers.
    pugi::xml_node options = childOrNew(root, "options");
    pugi::xml_node levels = childOrNew(root, "levels");

    addOption(options, "sound", "on", "true");
    addOption(options, "music", "on", "true");
    addOption(options, "language", "current", "none");
    addOption(options, "fullscreen", "on", "false");

    // Entries are matched by position; levels without a partner get a default entry.
    pugi::xml_node entry = levels.child("level");
    // With 3 entries and 5 levels, the first three passes step entry along to null and the last
    // two append one each. Surplus entries are not removed.
    for (pugi::xml_node level = levelRoot.child("level"); level; level = level.next_sibling("level")) {
        if (entry) {
            entry = entry.next_sibling("level");
            continue;
        }
        pugi::xml_node added = levels.append_child("level");
        added.append_attribute("cleared") = "false";
        added.append_attribute("beatTime") = "false";
        added.append_attribute("bestTime") = bestTimeDefault.c_str();
        added.append_attribute("beatMoves") = "false";
        added.append_attribute("bestMoves") = bestMovesDefault.c_str();
    }

    userData.saveFile();
}

}  // namespace game
