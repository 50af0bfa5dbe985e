#include "framework/text/QWCharacterInfo.h"

#include <charconv>

#include <pugixml.hpp>

namespace qw {

namespace {
// Leading blanks, an optional sign, then the leading digits; anything else gives 0.
int leadingInt(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '+') ++text;
    const char* end = text;
    while (*end != '\0') ++end;
    int value = 0;
    std::from_chars(text, end, value);
    return value;
}
}  // namespace

QWCharacterInfo::QWCharacterInfo(const pugi::xml_node& subTexture)
    : name(subTexture.attribute("name").value()),
      width(leadingInt(subTexture.attribute("width").value())),
      height(leadingInt(subTexture.attribute("height").value())) {}

}  // namespace qw
