#pragma once
#include <string>
#include <unordered_map>

#include "framework/text/QWCharacterInfo.h"

namespace pugi {
class xml_document;
}

namespace qw {

// Glyph widths of a bitmap font, read from its sheet's TextureAtlas description, and the extra
// space put between one character and the next.
class QWBitmapFont {
public:
    // sourceName names the description in error messages.
    QWBitmapFont(const pugi::xml_document& description, double basicKerning,
                 const std::string& sourceName = "bitmap font");
    virtual ~QWBitmapFont() = default;

    // Throws "<sourceName>: ..." without a TextureAtlas element or for a SubTexture without name.
    virtual void parseFont(const pugi::xml_document& description);
    // Null when the font has no such character.
    virtual const QWCharacterInfo* getCharacter(const std::string& name) const;

    double basicKerning;

private:
    std::string _sourceName;
    std::unordered_map<std::string, QWCharacterInfo> _characters;
};

}  // namespace qw
