/*
 * Chooses the game's language, loads its XML file and keeps the texts, font location and font
 * scale in static members that the rest of the game can read without an instance. The constructor
 * takes the language from the save or, failing that, from the system; changeLanguage() switches it
 * later and writes the choice back. Both go through loadLocalisation(), which checks the whole
 * file before it replaces any text. The save document must therefore be loaded before an instance
 * is made.
 */
#include "game/Localisation.h"

#include <cmath>
#include <stdexcept>

#include "framework/io/AssetXml.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/user/QWUserData.h"
#include "framework/utils/NumberText.h"
#include "platform/Assets.h"
#include "platform/Capabilities.h"
#include "platform/RegularFile.h"
#include "platform/TextField.h"
#include "platform/Trace.h"

namespace game {

// Holds one of the codes isLanguage() accepts once an instance has been constructed.
std::string Localisation::language;
pugi::xml_document Localisation::localisationXml;
std::string Localisation::achievementString1;
std::string Localisation::achievementString2;
// The second and third achievement texts each come with a part of their own from the preNumberText
// attribute; the first text's attribute is not kept.
std::string Localisation::achievementPreNumberString2;
std::string Localisation::achievementString3;
std::string Localisation::achievementPreNumberString3;
std::string Localisation::fontLocation;
// Zero until a language loads; after that it is finite and above zero.
double Localisation::fontScale = 0;
// Titles in file order, so index 0 is the first levelTitle. A successful load leaves at least one.
std::vector<std::string> Localisation::levelNames;

namespace {
// Every general text some screen reads; checked when a language loads so a gap shows at once.
const char* const GENERAL_TEXTS[] = {"play",           "quit",           "loading",         "sfx",
                                     "music",          "fullscreen",     "menu",            "nextLevel",
                                     "restart",        "unlock",         "resultsPreTime",  "resultsPostTime",
                                     "resultsPreMoves", "resultsPostMoves"};

// The code becomes part of a file name, so callers check it with isLanguage() first.
std::string fileFor(const std::string& code) { return "config/localisation_" + code + ".xml"; }

// Texts are taken decoded: an "&" in a title shows as "&" wherever it is read.
std::string requiredText(pugi::xml_node node, const std::string& file, const std::string& path) {
    if (!node) throw std::runtime_error(file + ": " + path + " missing");
    std::string text = node.text().get();
    if (text.empty()) throw std::runtime_error(file + ": " + path + " holds no text");
    return text;
}
}  // namespace

bool Localisation::isLanguage(const std::string& code) { return code == "en" || code == "es" || code == "jp"; }

// Searches anywhere in the text and is case-sensitive: "ja-JP" gives "jp", "es-MX" gives "es", and
// "fr" falls through to "en".
std::string Localisation::languageForSystem(const std::string& systemLanguage) {
    if (systemLanguage.find("ja") != std::string::npos) return "jp";
    if (systemLanguage.find("jp") != std::string::npos) return "jp";
    if (systemLanguage.find("es") != std::string::npos) return "es";
    return "en";
}

Localisation::Localisation() {
    // pugixml answers a missing node or attribute with an empty one, so a save without this entry
    // yields an empty code and takes the system language below.
    pugi::xml_node languageNode = qw::QWUserData::getXml().first_child().child("options").child("language");
    std::string code = languageNode.attribute("current").value();
    if (isLanguage(code)) {
        language = code;
    } else {
        // Only the shipped codes may name a file; anything else counts as "none".
        if (code != "none") platform::trace("Unknown saved language \"" + platform::printable(code) + "\"; using the system language");
        language = languageForSystem(platform::Capabilities::language());
    }
    loadLocalisation(language);
}

// Works in two phases: everything is read and checked in local variables, and the static members
// are assigned only at the end. A file that fails any check throws and leaves the previous
// language's texts and font in place.
void Localisation::loadLocalisation(const std::string& code) {
    if (!isLanguage(code)) throw std::runtime_error("no localisation for language \"" + code + "\"");
    const std::string file = fileFor(code);
    pugi::xml_document document = qw::AssetXml::load(file);

    pugi::xml_node data = document.child("data");
    pugi::xml_node texts = data.child("text");
    pugi::xml_node font = data.child("font");
    std::string location = requiredText(font, file, "data/font");
    // Looked at as every file is: what stands there is named, and a missing one by the file that names it.
    const platform::RegularFile::Result fontFile =
        platform::RegularFile::check(platform::Assets::resolve(location), platform::RegularFile::MAX_MEDIA_BYTES);
    if (fontFile.status == platform::RegularFile::Status::missing)
        throw std::runtime_error(file + ": font " + location + " not found");
    if (fontFile.status != platform::RegularFile::Status::ok) throw platform::AssetError(location + ": " + fontFile.why());
    std::optional<double> scale = qw::NumberText::readFloat(font.attribute("scale").value());
    // A missing, unreadable, infinite, zero or negative scale is traced and replaced by 1; unlike
    // a missing text, it does not stop the load.
    if (!scale || !std::isfinite(*scale) || *scale <= 0) {
        platform::trace(file + ": data/font has no usable scale; using 1");
        scale = 1.0;
    }

    pugi::xml_node achievement = texts.child("achievementTexts").child("achievementText");
    std::string achievements[3];
    std::string preNumbers[3];
    // Exactly three entries are needed. With only two in the file the third step gets a null node,
    // and requiredText() throws naming achievementText 3.
    for (int i = 0; i < 3; ++i, achievement = achievement.next_sibling("achievementText")) {
        const std::string path = "data/text/achievementTexts/achievementText " + std::to_string(i + 1);
        achievements[i] = requiredText(achievement, file, path);
        // The attribute must be present for the second and third entries, but its value may be
        // empty.
        if (i > 0 && !achievement.attribute("preNumberText"))
            throw std::runtime_error(file + ": " + path + " has no preNumberText");
        preNumbers[i] = achievement.attribute("preNumberText").value();
    }

    std::vector<std::string> titles;
    for (pugi::xml_node title = texts.child("levelTitles").child("levelTitle"); title;
         title = title.next_sibling("levelTitle"))
        titles.push_back(requiredText(title, file, "data/text/levelTitles/levelTitle " + std::to_string(titles.size() + 1)));
    if (titles.empty()) throw std::runtime_error(file + ": data/text/levelTitles/levelTitle missing");

    // Called only for the exception it throws on a gap; the texts themselves are read later from
    // the stored document.
    for (const char* name : GENERAL_TEXTS)
        requiredText(texts.child("general").child(name), file, std::string("data/text/general/") + name);
    if (!texts.child("tutorials")) throw std::runtime_error(file + ": data/text/tutorials missing");

    localisationXml = std::move(document);
    achievementString1 = achievements[0];
    achievementString2 = achievements[1];
    achievementPreNumberString2 = preNumbers[1];
    achievementString3 = achievements[2];
    achievementPreNumberString3 = preNumbers[2];
    fontLocation = location;
    fontScale = *scale;
    levelNames = std::move(titles);
}

void Localisation::changeLanguage(const std::string& code) {
    if (!isLanguage(code)) {
        platform::trace("Language \"" + platform::printable(code) + "\" is not available");
        return;
    }
    // Loads before anything else changes, so an exception here leaves the language code, the
    // registered font and the save as they were.
    loadLocalisation(code);
    language = code;
    // Without a font library only fontLocation changes here, and no font is registered.
    if (qw::QWFontLibrary::access != nullptr)
        qw::QWFontLibrary::access->replaceFont(0, platform::Font::registerFont(fontLocation));
    pugi::xml_node options = qw::QWUserData::getXml().first_child().child("options");
    pugi::xml_node languageNode = options.child("language");
    // Creates the element, and below it the attribute, when the save lacks them, so the choice has
    // somewhere to go.
    if (!languageNode) languageNode = options.append_child("language");
    pugi::xml_attribute current = languageNode.attribute("current");
    if (!current) current = languageNode.append_attribute("current");
    current = code.c_str();
    qw::QWUserData::saveData();
}

// An unknown name gives an empty string, not an error; names listed in GENERAL_TEXTS were checked
// at load.
std::string Localisation::generalText(const std::string& name) {
    return localisationXml.child("data").child("text").child("general").child(name.c_str()).text().get();
}

// For a count of 1, "resultsPostMoves" first tries "resultsPostMovesSingular". That entry is
// optional: without it, and for every other count, 0 included, the plain text is used.
std::string Localisation::countText(const std::string& name, long long count) {
    if (count == 1) {
        const pugi::xml_node general = localisationXml.child("data").child("text").child("general");
        if (const pugi::xml_node singular = general.child((name + "Singular").c_str())) return singular.text().get();
    }
    return generalText(name);
}

}  // namespace game
