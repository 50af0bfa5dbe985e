/*
 * Keeps fonts in a list addressed by index, where a place may be empty, and publishes the living
 * instance through access. addFont hands out the next index at the end, so it continues behind any
 * gap that replaceFont has opened.
 */
#include "framework/text/QWFontLibrary.h"

#include <stdexcept>

namespace qw {

QWFontLibrary* QWFontLibrary::access = nullptr;

QWFontLibrary::QWFontLibrary() {
    if (access != nullptr) throw std::logic_error("QWFontInfo is a singleton class don't make multiple instances");
    init();
}

QWFontLibrary::~QWFontLibrary() {
    if (access == this) access = nullptr;
}

void QWFontLibrary::init() {
    access = this;
    _fonts.clear();
}

std::optional<std::string> QWFontLibrary::getFont(int index) const {
    if (index < 0 || index >= static_cast<int>(_fonts.size())) return std::nullopt;
    return _fonts[static_cast<size_t>(index)];
}

int QWFontLibrary::addFont(const std::string& font) {
    _fonts.emplace_back(font);
    return static_cast<int>(_fonts.size()) - 1;
}

int QWFontLibrary::replaceFont(int index, const std::string& font) {
    if (index < 0) return index;
    // With two fonts stored, index 4 grows the list to five places; places 2 and 3 stay empty and
    // getFont returns no font for them.
    if (index >= static_cast<int>(_fonts.size())) _fonts.resize(static_cast<size_t>(index) + 1);
    _fonts[static_cast<size_t>(index)] = font;
    return index;
}

}  // namespace qw
