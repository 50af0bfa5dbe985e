#include "game/game/level/LevelFile.h"

#include <cctype>

#include "framework/io/AssetXml.h"
#include "game/game/level/LevelFileError.h"
#include "platform/Assets.h"

namespace game {

std::unique_ptr<pugi::xml_document> LevelFile::parse(const std::string& text) {
    try {
        return std::make_unique<pugi::xml_document>(qw::AssetXml::parse(text, PATH));
    } catch (const qw::AssetXml::Error& e) {
        throw LevelFileError(e.problem);
    }
}

std::unique_ptr<pugi::xml_document> LevelFile::read() { return parse(platform::Assets::getText(PATH)); }

int LevelFile::levelCount(const pugi::xml_node& document) {
    int count = 0;
    for (pugi::xml_node n = document.child("data").child("level"); n; n = n.next_sibling("level")) ++count;
    return count;
}

std::unique_ptr<LevelData> LevelFile::load(const pugi::xml_node& document, int index,
                                           const pugi::xml_node& saveDocument,
                                           const pugi::xml_node& localisationDocument) {
    // The level text is read from its first character: a blank or a line break before it
    // would shift every cell, one after it would end up in the last field.
    pugi::xml_node element = document.child("data").child("level");
    for (int i = 0; element && i < index; ++i) element = element.next_sibling("level");
    const std::string text = element ? element.text().get() : "";
    if (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                          std::isspace(static_cast<unsigned char>(text.back())))) {
        throw LevelFileError(index, "the level text has blanks around it; write it on one line");
    }
    auto level = std::make_unique<LevelData>(document, index, saveDocument, localisationDocument);
    level->checkLayout();
    return level;
}

}  // namespace game
