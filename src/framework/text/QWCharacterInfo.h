#pragma once
#include <string>

namespace pugi {
class xml_node;
}

namespace qw {

// The size of one glyph of a bitmap font, from its SubTexture element.
class QWCharacterInfo {
public:
    // width and height read their leading digits; a missing or unreadable one gives 0.
    explicit QWCharacterInfo(const pugi::xml_node& subTexture);

    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace qw
