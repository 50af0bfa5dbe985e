#pragma once
// The tutorial state of the level being played: its steps in file order, the current step and
// where the bubble stands.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/game/ui/tutorial/TutorialStepInfo.h"

namespace game {

class LevelData;

class TutorialData {
public:
    static constexpr const char* TUTORIAL_FILE = "config/tutorials.xml";
    static constexpr int NO_TUTORIAL = -1;

    // A level without a tutorial; nothing is read.
    TutorialData() = default;
    // Reads the level's tutorial. The documents not given are the game's own: the parsed
    // "config/tutorials.xml" (read anew on every setup) and Localisation::localisationXml.
    explicit TutorialData(const LevelData& levelData, const pugi::xml_node& tutorialDocument = pugi::xml_node(),
                          const pugi::xml_node& localisationDocument = pugi::xml_node());
    virtual ~TutorialData() = default;
    TutorialData(const TutorialData&) = delete;
    TutorialData& operator=(const TutorialData&) = delete;

    // The same state a new record for `levelData` would hold; the bubble anchor keeps its value.
    virtual void restart(const LevelData& levelData);
    // Reads the tutorial the level names. Throws std::runtime_error "<file>: <what>" when the
    // level names a tutorial the file does not hold, a tutorial has no steps, or an element
    // of either document is missing.
    virtual void setup(const LevelData& levelData);
    // Every backslash followed by "n" becomes a line feed.
    static std::string fixNewLines(const std::string& text);
    // Whether a level's tutorial index names a tutorial; the index is checked when the level
    // is read, so this is the one test every reader uses.
    static bool hasTutorial(int tutorialIndex) { return tutorialIndex >= 0; }

    double bubbleX = 0;
    double bubbleY = 0;
    int stepIndex = 0;
    std::vector<std::unique_ptr<TutorialStepInfo>> stepInfo;
    bool inProgress = false;
    // The step being shown or awaited; set whenever inProgress is true. Points into stepInfo.
    TutorialStepInfo* currentStep = nullptr;

private:
    void readSteps(const pugi::xml_node& tutorialRoot, const std::string& tutorialFile,
                   const pugi::xml_node& localisationRoot, const std::string& localisationFile, int tutorialIndex);

    pugi::xml_node _tutorialDocument;
    pugi::xml_node _localisationDocument;
};

}  // namespace game
