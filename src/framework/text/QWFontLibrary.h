#pragma once
// The registry of the platform fonts texts use; font 0 is the text font of the chosen language.
#include <optional>
#include <string>
#include <vector>

namespace qw {

class QWFontLibrary {
public:
    // The one instance, null until the first construction. Not owning.
    static QWFontLibrary* access;

    // Throws std::logic_error when an instance exists already; the first one stays.
    QWFontLibrary();
    virtual ~QWFontLibrary();
    QWFontLibrary(const QWFontLibrary&) = delete;
    QWFontLibrary& operator=(const QWFontLibrary&) = delete;

    // A font is the name platform::Font::registerFont gave it (what TextFormat::font takes).
    // No font for an index outside the list or an empty place.
    virtual std::optional<std::string> getFont(int index) const;
    // Appends the font; returns its index.
    virtual int addFont(const std::string& font);
    // Stores the font at index, growing the list with empty places first; a negative index
    // stores nothing. Returns the index.
    virtual int replaceFont(int index, const std::string& font);

protected:
    virtual void init();

private:
    std::vector<std::optional<std::string>> _fonts;
};

}  // namespace qw
