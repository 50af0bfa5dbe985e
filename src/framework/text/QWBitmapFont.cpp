/*
 * Fills the character table from a sheet description and answers lookups by exact name. The
 * constructor parses at once, so a description that is refused leaves no font.
 */
#include "framework/text/QWBitmapFont.h"

#include <stdexcept>

#include <pugixml.hpp>

namespace qw {

QWBitmapFont::QWBitmapFont(const pugi::xml_document& description, double basicKerning_,
                           const std::string& sourceName)
    : basicKerning(basicKerning_), _sourceName(sourceName) {
    parseFont(description);
}

void QWBitmapFont::parseFont(const pugi::xml_document& description) {
    const pugi::xml_node atlas = description.child("TextureAtlas");
    if (!atlas) throw std::runtime_error(_sourceName + ": no TextureAtlas element");
    // Filled aside and moved in at the end, so a throw partway leaves the present table as it was.
    std::unordered_map<std::string, QWCharacterInfo> characters;
    int index = 0;
    for (const pugi::xml_node sub : atlas.children("SubTexture")) {
        if (!sub.attribute("name")) {
            throw std::runtime_error(_sourceName + ": SubTexture " + std::to_string(index) + " has no name");
        }
        QWCharacterInfo info(sub);
        // When a name repeats, the last entry wins.
        characters.insert_or_assign(info.name, info);
        ++index;
    }
    _characters = std::move(characters);
}

const QWCharacterInfo* QWBitmapFont::getCharacter(const std::string& name) const {
    const auto it = _characters.find(name);
    return it == _characters.end() ? nullptr : &it->second;
}

}  // namespace qw
