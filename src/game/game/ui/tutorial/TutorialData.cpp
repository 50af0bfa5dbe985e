/*
 * Joins two XML documents by position: the tutorial file gives triggers, coordinates and flags,
 * and the language file gives the words for the tutorial and step at the same place. setup() finds
 * the roots and checks the level's index, then readSteps() walks steps and texts side by side.
 * Missing elements end in refuse(), which throws with the name of the file concerned. The steps
 * are collected in a local list and handed over once complete, so a failed read never leaves a
 * partly filled one.
 */
#include "game/game/ui/tutorial/TutorialData.h"

#include <stdexcept>

#include "framework/utils/NumberText.h"
#include "game/Localisation.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelName.h"
#include "platform/Assets.h"

namespace game {

namespace {

const char* const LEVEL_FILE = "level/Levels.xml";

[[noreturn]] void refuse(const std::string& file, const std::string& what) {
    throw std::runtime_error(file + ": " + what);
}

// The path serves just the error message; the lookup itself goes one level down by name.
pugi::xml_node requireChild(const pugi::xml_node& parent, const char* name, const std::string& file,
                            const std::string& path) {
    pugi::xml_node child = parent.child(name);
    if (!child) refuse(file, "missing " + path);
    return child;
}

// Counts from 0 and looks only at children with this name. When there are too few it returns an
// empty node, which tests as false.
pugi::xml_node nthChild(const pugi::xml_node& parent, const char* name, int n) {
    int i = 0;
    for (pugi::xml_node child : parent.children(name))
        if (i++ == n) return child;
    return pugi::xml_node();
}

int countChildren(const pugi::xml_node& parent, const char* name) {
    int n = 0;
    for ([[maybe_unused]] pugi::xml_node child : parent.children(name)) ++n;
    return n;
}

// An absent attribute reads as an empty string in pugixml, and text that yields no number becomes
// 0, so a missing coordinate is not an error.
int intAttribute(const pugi::xml_node& node, const char* name) {
    return static_cast<int>(qw::NumberText::readInt(node.attribute(name).value()).value_or(0));
}

// The default applies only when the attribute is absent. Once present, exactly "true" counts as
// true, so "True", "1" and an empty value are all false.
bool flagAttribute(const pugi::xml_node& node, const char* name, bool whenAbsent) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return whenAbsent;
    return std::string(attribute.value()) == "true";
}

// Keeps an absent attribute (nullopt) apart from one that is present but empty.
std::optional<std::string> textAttribute(const pugi::xml_node& node, const char* name, bool fixLines) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return fixLines ? TutorialData::fixNewLines(attribute.value()) : std::string(attribute.value());
}

}  // namespace

// The nodes are handles that own nothing, so documents passed in must outlive this object:
// restart() reads them again.
TutorialData::TutorialData(const LevelData& levelData, const pugi::xml_node& tutorialDocument,
                           const pugi::xml_node& localisationDocument)
    : _tutorialDocument(tutorialDocument), _localisationDocument(localisationDocument) {
    stepIndex = 0;
    setup(levelData);
}

void TutorialData::restart(const LevelData& levelData) {
    // Cleared before setup() because that returns early for a level without a tutorial, which
    // would otherwise keep the previous one running. currentStep points into this list and must be
    // reset along with it.
    stepInfo.clear();
    inProgress = false;
    currentStep = nullptr;
    setup(levelData);
    stepIndex = 0;
}

void TutorialData::setup(const LevelData& levelData) {
    const std::string localisationFile = "config/localisation_" + Localisation::language + ".xml";
    pugi::xml_node localisation = _localisationDocument ? _localisationDocument : Localisation::localisationXml;
    pugi::xml_node localisationRoot = requireChild(localisation, "data", localisationFile, "data");
    pugi::xml_node texts = requireChild(localisationRoot, "text", localisationFile, "data/text");
    pugi::xml_node tutorialTexts = requireChild(texts, "tutorials", localisationFile, "data/text/tutorials");

    // Both documents are checked for every level, with a tutorial or without one.
    pugi::xml_document parsed;
    // This may become a handle into parsed, which is therefore declared outside the branch and
    // lives until readSteps() has copied the values out.
    pugi::xml_node tutorials = _tutorialDocument;
    if (!tutorials) {
        const std::string text = platform::Assets::getText(TUTORIAL_FILE);
        if (!parsed.load_string(text.c_str())) refuse(TUTORIAL_FILE, "not a readable XML document");
        tutorials = parsed;
    }
    pugi::xml_node tutorialRoot = requireChild(tutorials, "data", TUTORIAL_FILE, "data");

    const int index = levelData.tutorialIndex;
    const int count = countChildren(tutorialRoot, "tutorial");
    // With 3 tutorials in the file, -1 to 2 pass, while -2 and 3 are refused.
    if (index < NO_TUTORIAL || index >= count)
        refuse(LEVEL_FILE, LevelName::describe(levelData.index()) + " names tutorial " +
                               std::to_string(index) + ", but " + TUTORIAL_FILE + " holds " + std::to_string(count) +
                               " (indexes 0 to " + std::to_string(count - 1) + ", or -1 for none)");
    if (!hasTutorial(index)) return;
    readSteps(tutorialRoot, TUTORIAL_FILE, tutorialTexts, localisationFile, index);
}

void TutorialData::readSteps(const pugi::xml_node& tutorialRoot, const std::string& tutorialFile,
                             const pugi::xml_node& tutorialTexts, const std::string& localisationFile,
                             int tutorialIndex) {
    const std::string name = "tutorial " + std::to_string(tutorialIndex);
    pugi::xml_node tutorial = nthChild(tutorialRoot, "tutorial", tutorialIndex);
    // The same index is used in both files, so their tutorials must stay in the same order.
    pugi::xml_node texts = nthChild(tutorialTexts, "tutorial", tutorialIndex);
    if (!texts) refuse(localisationFile, "missing data/text/tutorials/tutorial for " + name);
    // A running tutorial always has a current step, so one without steps cannot be played.
    if (!tutorial.child("step")) refuse(tutorialFile, name + " has no step");

    std::vector<std::unique_ptr<TutorialStepInfo>> steps;
    pugi::xml_node text = texts.child("tutorialText");
    int k = 0;
    for (pugi::xml_node step : tutorial.children("step")) {
        // Each step needs its own text, so running out of texts is an error; surplus texts after
        // the last step are ignored.
        if (!text)
            refuse(localisationFile, "missing tutorialText " + std::to_string(k) + " of " + name);
        // The words may stand directly in tutorialText or inside a child element. Only the first
        // child is read.
        if (!text.first_child())
            refuse(localisationFile, "tutorialText " + std::to_string(k) + " of " + name + " is empty");
        // Taken decoded, like every other localised text: an "&" shows as "&".
        std::string body = text.first_child().type() == pugi::node_element ? text.first_child().child_value()
                                                                            : text.first_child().value();
        // A step pauses the player unless it says otherwise; the other flags default to false. The
        // alternative wordings come from the language file and get their line breaks converted,
        // while trigger and action names are taken as written.
        steps.push_back(std::make_unique<TutorialStepInfo>(
            fixNewLines(body), textAttribute(step, "trigger", false), intAttribute(step, "triggerX"),
            intAttribute(step, "triggerY"), textAttribute(step, "completeAction", false),
            intAttribute(step, "completeX"), intAttribute(step, "completeY"), intAttribute(step, "bubbleX"),
            intAttribute(step, "bubbleY"), flagAttribute(step, "targetPlayer", false),
            flagAttribute(step, "mouseAllowed", false), flagAttribute(step, "pausePlayer", true),
            flagAttribute(step, "useActionBubble", false), textAttribute(text, "altKeyboard", true),
            textAttribute(text, "altJoypad", true), textAttribute(text, "altDesktop", true)));
        text = text.next_sibling("tutorialText");
        ++k;
    }
    // Nothing below this point can fail halfway. The check for a first step guarantees that
    // front() exists, and currentStep stays valid for as long as the list keeps that step.
    stepInfo = std::move(steps);
    inProgress = true;
    currentStep = stepInfo.front().get();
}

std::string TutorialData::fixNewLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The four characters a\nb become three, with a real line feed in the middle. The length
        // test comes first so that a backslash at the very end is copied and nothing is read past
        // it.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace game
