/*
 * Turns short lists of names into the JSON of a skeleton file and makes the asset loader find it.
 * Three functions fill a Skeleton each with the names of one menu, json() expands it, and
 * AssetRoot writes the results under its own spine/ folder before pointing platform::Assets there.
 * That root is global state, so a view has to load its skeleton while the AssetRoot is alive; its
 * destructor puts the earlier root back.
 */
#pragma once
// Small stand-in skeleton files for the menu views, written into a temporary asset root that
// shares every other folder with the shipped assets. The tests control the timing (animation
// lengths, where the refresh point lies) and the names, so each behaviour shows on its own.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"

namespace menufixture {

// A name may appear once across `bones` and `hitAreas` together, because both lists add to the
// same bones, slots and skin entries.
struct Skeleton {
    // Bones under the root, each with a slot of the same name showing `image` (none when empty).
    std::vector<std::pair<std::string, std::string>> bones;
    // Bounding-box slots: a 100 x 100 box centred on a bone of the same name at (x, y).
    std::vector<std::tuple<std::string, double, double>> hitAreas;
    // Animations: name -> length in seconds, with an optional refresh-point event at a time.
    std::map<std::string, double> animations;
    // Keyed by animation name. A key with no partner in `animations` is ignored, since json()
    // looks here only while it walks the animations.
    std::map<std::string, double> refreshPoints;

    // The root goes in first and the others name it as parent, because Spine wants a parent listed
    // before its children.
    std::string json() const {
        nlohmann::ordered_json j;
        j["bones"] = nlohmann::ordered_json::array({{{"name", "root"}}});
        j["slots"] = nlohmann::ordered_json::array();
        nlohmann::ordered_json skin = nlohmann::ordered_json::object();
        for (const auto& [bone, image] : bones) {
            j["bones"].push_back({{"name", bone}, {"parent", "root"}});
            // Without an image the bone stands alone, with no slot or skin entry, so a lookup of
            // an attachment by that name has nothing to find.
            if (image.empty()) continue;
            j["slots"].push_back({{"name", bone}, {"bone", bone}, {"attachment", image}});
            skin[bone][image] = {{"width", 10}, {"height", 10}};
        }
        for (const auto& [name, x, y] : hitAreas) {
            // The lists measure y downwards and Spine measures it upwards: a hit area at (100,
            // 300) is written as x 100, y -300.
            j["bones"].push_back({{"name", name}, {"parent", "root"}, {"x", x}, {"y", -y}});
            j["slots"].push_back({{"name", name}, {"bone", name}, {"attachment", name}});
            // The corners are relative to the bone, so that box covers x from 50 to 150 and y from
            // 250 to 350 in the lists' terms.
            skin[name][name] = {{"type", "boundingbox"}, {"vertices", {-50, -50, 50, -50, 50, 50, -50, 50}}};
        }
        j["skins"] = {{"default", skin}};
        // Spine resolves an animation's event by name against this table, so the event is declared
        // even when no animation fires it.
        j["events"] = {{"ProgressEvent", nlohmann::ordered_json::object()}};
        nlohmann::ordered_json animations = nlohmann::ordered_json::object();
        for (const auto& [name, length] : animations_()) {
            nlohmann::ordered_json a;
            // Both keys hold x at 0, so nothing moves; the second key is there because an
            // animation lasts until its last key. A length of 0.5 gives keys at 0 and 0.5.
            a["bones"] = {{"root", {{"translate", {{{"time", 0}, {"x", 0}}, {{"time", length}, {"x", 0}}}}}}};
            if (auto it = refreshPoints.find(name); it != refreshPoints.end())
                a["events"] = {{{"time", it->second}, {"name", "ProgressEvent"}, {"string", "ReachedRefreshPoint"}}};
            animations[name] = a;
        }
        j["animations"] = animations;
        return j.dump();
    }

private:
    // json() has a local variable called `animations` that hides the field; this getter still
    // reaches it.
    const std::map<std::string, double>& animations_() const { return animations; }
};

// The three menu skeletons with every name the views need.
inline Skeleton settings() {
    Skeleton s;
    s.bones = {{"music", "iconStar"}, {"sfx", "iconStar"}, {"sfx_text", ""}, {"music_text", ""}, {"language_text", ""},
               {"fullscreen_text", ""}, {"settingsButtonPrompt", "key_escape"}};
    // The centres lie 200 apart and the boxes are 100 high, which leaves a gap of 100 between
    // neighbours, so a point hits one entry at most.
    s.hitAreas = {{"settings_hitArea", 100, 100}, {"music_hitArea", 100, 300}, {"sfx_hitArea", 100, 500},
                  {"language_hitArea", 100, 700}, {"fs_hitArea", 100, 900}};
    for (const char* a : {"settingsIN", "settingsPanelIN", "settingsPanelOUT", "music ROLLOVER", "SFX ROLLOVER",
                          "language ROLLOVER", "FS ROLLOVER", "settingsROLLOVER", "ROLLOUT"})
        s.animations[a] = 0.5;
    return s;
}

inline Skeleton home() {
    Skeleton s;
    s.bones = {{"title", "cloud_green"}, {"play", ""}, {"playButtonPrompt", "key_space"}};
    s.hitAreas = {{"play_hitArea", 0, 0}};
    for (const char* a : {"title_in", "title_out", "title_in_complete", "title_out_complete"}) s.animations[a] = 1;
    for (const char* a : {"title_loop", "title_loop_complete"}) s.animations[a] = 2;
    return s;
}

inline Skeleton levelSelect() {
    Skeleton s;
    // The status icons start on iconEmpty, so an iconStar found there later was put there by the
    // view.
    s.bones = {{"level_layout", ""}, {"levelGroupBack_button", "key_down"}, {"levelGroupNext_button", "key_up"},
               {"levelBack_button", "key_left"}, {"levelNext_button", "key_right"},
               {"achievement_status_icon_1", "iconEmpty"}, {"achievement_status_icon_2", "iconEmpty"},
               {"achievement_status_icon_3", "iconEmpty"}, {"achievement_textPlaceHolder_1", ""},
               {"achievement_textPlaceHolder_2", ""}, {"achievement_textPlaceHolder_3", ""}, {"guide_levelName", ""},
               {"txtGroupNumber", ""}, {"play_button", ""}, {"quit_button", ""}};
    for (const char* p : {"playButtonPrompt", "levelGroupDownButtonPrompt", "levelGroupUpButtonPrompt",
                          "levelNextButtonPrompt", "levelBackButtonPrompt", "quitButtonPrompt"})
        s.bones.emplace_back(p, "key_space");
    // Pip 1 is centred at x 300 and pip 10 at 1200, so the boxes meet edge to edge: pip 1 ends at
    // 350, where pip 2 begins.
    for (int i = 1; i <= 10; ++i) {
        s.bones.emplace_back("levelPip_seleted_" + std::to_string(i), "iconStar");
        // Every pip number starts as image "1"; finding "7" in iconStar-7 therefore proves that
        // the view set it.
        s.bones.emplace_back("iconStar-" + std::to_string(i), "1");
        for (int k = 1; k <= 3; ++k) s.bones.emplace_back("levelPip" + std::to_string(i) + "_star" + std::to_string(k), "iconStar");
        // Only the hit areas pad the number to two digits: levelPip07_hitArea belongs with
        // levelPip7_star1, and levelPip10_hitArea needs no zero.
        s.hitAreas.emplace_back((i < 10 ? "levelPip0" : "levelPip") + std::to_string(i) + "_hitArea", 200 + 100 * i, 1200);
    }
    s.hitAreas.insert(s.hitAreas.end(), {{"play_hitArea", 1000, 1000}, {"quit_hitArea", 1800, 1400},
                                         {"levelGroupNext_hitArea", 1000, 200}, {"levelGroupBack_hitArea", 1000, 400},
                                         {"levelNext_hitArea", 1800, 700}, {"levelBack_hitArea", 200, 700}});
    s.animations = {{"In", 1},          {"nextLevel", 1},          {"nextGroup", 1},
                    {"ROLLOUT", 0.5},   {"ROLLOVER_play", 1},      {"ROLLOVER_quit", 1},
                    {"ROLLOVER_nextLevel", 1}, {"ROLLOVER_previousLevel", 1}, {"ROLLOVER_nextGroup", 1},
                    {"ROLLOVER_previousGroup", 1}};
    // Half-way through animations of 1 s, which leaves half a second on either side to check the
    // content before and after the change.
    s.refreshPoints = {{"nextLevel", 0.5}, {"nextGroup", 0.5}};
    return s;
}

// A temporary asset root: the shipped folders linked in, spine/ written from the stand-ins.
class AssetRoot {
public:
    // `where` must not hold these links yet, as creating a link that exists throws.
    explicit AssetRoot(const std::filesystem::path& where) : _previous(platform::Assets::root()) {
        namespace fs = std::filesystem;
        const fs::path shipped = _previous;
        fs::create_directories(where);
        // spine is left out of the linked folders on purpose: through a link, write() would
        // overwrite the shipped skeletons.
        for (const char* folder : {"config", "fonts", "level", "sounds", "spritesheets", "splash"})
            fs::create_directory_symlink(shipped / folder, where / folder);
        write(where, "settings", settings());
        write(where, "home", home());
        write(where, "levelSelect", levelSelect());
        // Done last, so an exception in the steps above leaves the old root in force. The absolute
        // path keeps the root valid if the working directory changes later.
        platform::Assets::setRoot(fs::absolute(where).string());
    }
    // Restores the root but leaves the folder on disk. Nested roots must end in reverse order of
    // creation, or an outer one's path would come back too late.
    ~AssetRoot() { platform::Assets::setRoot(_previous); }
    AssetRoot(const AssetRoot&) = delete;
    AssetRoot& operator=(const AssetRoot&) = delete;

    // Replaces any skeleton.json already there. The stream is a temporary that closes at the end
    // of its statement, so the file is complete on return.
    static void write(const std::filesystem::path& root, const std::string& name, const Skeleton& skeleton) {
        std::filesystem::create_directories(root / "spine" / name);
        std::ofstream(root / "spine" / name / "skeleton.json") << skeleton.json();
    }

private:
    std::string _previous;
};

}  // namespace menufixture
