// libFuzzer target: any save file is either read or set aside for a fresh save, and every value
// the game takes from it (language, last level played, results) is checked before use.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzLevels.h"
#include "FuzzScratch.h"
#include "framework/user/QWUserData.h"
#include "game/AppBase.h"
#include "game/game/LevelCompleteSystem.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/score/ScoreData.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/userdata/UserDataLevelChecker.h"
#include "platform/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    static const fuzzsupport::ShippedLevels shipped;
    static const pugi::xml_document templateDocument = [] {
        pugi::xml_document document;
        document.load_string(platform::Assets::getText(game::AppBase::TEMPLATE_FILE).c_str());
        return document;
    }();
    scratch.writeWork(qw::QWUserData::SAVE_FILE_NAME, bytes, size);
    const fuzzsupport::FuzzScratch::InWork here(scratch);
    try {
        qw::QWUserData save;
        save.loadFile();
        save.checkData(templateDocument);
        game::UserDataLevelChecker checker(save);
        game::Localisation language;
        const pugi::xml_node levels = save.xml().first_child().child("levels");
        const int index = game::AppBase::restoredLevelIndex(levels.attribute("lastplayed").value(), shipped.count);
        game::CurrentLevel::set_index(index);
        game::LevelSelectData select(index, *shipped.document, save.xml());
        game::LevelData level(*shipped.document, index);
        game::ScoreData score;
        game::LevelCompleteSystem complete(score, level);
    } catch (const std::runtime_error&) {
        // Refused with a message: the expected answer to a bad file.
    }
    return 0;
}
