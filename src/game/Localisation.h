#pragma once
// The interface texts of the chosen language: picked at start-up from the save or the system,
// reloaded whole by a change of language.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace game {

class Localisation {
public:
    // The current language code: "en", "es" or "jp".
    static std::string language;
    // The parsed document of the current language; readers look texts up by element name.
    static pugi::xml_document localisationXml;
    static std::string achievementString1;
    static std::string achievementString2;
    static std::string achievementPreNumberString2;
    static std::string achievementString3;
    static std::string achievementPreNumberString3;
    // Asset path of the language's text font and the multiplier for every text size.
    static std::string fontLocation;
    static double fontScale;
    static std::vector<std::string> levelNames;

    // Chooses the language (saved choice, else the system's) and loads it. Needs the save.
    Localisation();

    // Loads "config/localisation_<code>.xml" and refreshes every static except `language`.
    // Throws std::runtime_error "<file>: <what is missing>" for an unusable file; the old
    // texts stay in place then.
    static void loadLocalisation(const std::string& code);
    // Switches language at run time: reloads, makes the new font font 0, saves the choice.
    // Codes other than "en", "es" and "jp" are refused with a trace line.
    static void changeLanguage(const std::string& code);

    // Whether a code names one of the shipped languages.
    static bool isLanguage(const std::string& code);
    // The language for a system language string: "ja" or "jp" in it gives "jp", else "es"
    // gives "es", else "en" (case-sensitive, as the system reports codes in lower case).
    static std::string languageForSystem(const std::string& systemLanguage);
    // The text of data/text/general/<name> of the current document.
    static std::string generalText(const std::string& name);
    // The general text that goes with a count: for a count of 1 the text named name + "Singular"
    // when the file has one ("second" beside "seconds"), else the text named name.
    static std::string countText(const std::string& name, long long count);
};

}  // namespace game
