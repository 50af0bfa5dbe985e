#pragma once
// The interface texts of one language, and its text font as font 0, as the game has them in
// play; what was there before is put back at the end. A scene drawn with them looks the same
// whichever tests ran before it in the same program (the font registry never forgets a font, and
// a text with no font of its own takes the first one registered).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/text/QWFontLibrary.h"
#include "game/Localisation.h"
#include "platform/TextField.h"

namespace game_test {

class GameTexts {
public:
    explicit GameTexts(const std::string& language) {
        using game::Localisation;
        _xml.reset(Localisation::localisationXml);
        Localisation::loadLocalisation(language);
        Localisation::language = language;
        if (qw::QWFontLibrary::access == nullptr) _fonts = std::make_unique<qw::QWFontLibrary>();
        else _font = qw::QWFontLibrary::access->getFont(0);
        qw::QWFontLibrary::access->replaceFont(0, platform::Font::registerFont(Localisation::fontLocation));
    }
    ~GameTexts() {
        using game::Localisation;
        Localisation::localisationXml.reset(_xml);
        Localisation::language = _saved.language;
        Localisation::achievementString1 = _saved.achievement1;
        Localisation::achievementString2 = _saved.achievement2;
        Localisation::achievementPreNumberString2 = _saved.preNumber2;
        Localisation::achievementString3 = _saved.achievement3;
        Localisation::achievementPreNumberString3 = _saved.preNumber3;
        Localisation::fontLocation = _saved.fontLocation;
        Localisation::fontScale = _saved.fontScale;
        Localisation::levelNames = _saved.levelNames;
        if (_font && qw::QWFontLibrary::access != nullptr) qw::QWFontLibrary::access->replaceFont(0, *_font);
    }
    GameTexts(const GameTexts&) = delete;
    GameTexts& operator=(const GameTexts&) = delete;

private:
    struct Saved {
        std::string language = game::Localisation::language;
        std::string achievement1 = game::Localisation::achievementString1;
        std::string achievement2 = game::Localisation::achievementString2;
        std::string preNumber2 = game::Localisation::achievementPreNumberString2;
        std::string achievement3 = game::Localisation::achievementString3;
        std::string preNumber3 = game::Localisation::achievementPreNumberString3;
        std::string fontLocation = game::Localisation::fontLocation;
        double fontScale = game::Localisation::fontScale;
        std::vector<std::string> levelNames = game::Localisation::levelNames;
    };
    Saved _saved;  // first: taken before anything is loaded
    pugi::xml_document _xml;
    std::unique_ptr<qw::QWFontLibrary> _fonts;  // when no library was there
    std::optional<std::string> _font;           // font 0 of the library that was there
};

}  // namespace game_test
