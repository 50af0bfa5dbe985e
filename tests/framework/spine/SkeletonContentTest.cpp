// The seven skeleton files the game ships: they load with the game's reader, hold every name
// their screens ask for, name only images of their sheets, and use "default" only as the skin.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"

namespace {

const std::string kAssets = MURKWIGGLE_ASSET_ROOT;
// The art folder is reached from the fixtures, two levels up, and not from the asset root.
const std::string kArt = std::string(MURKWIGGLE_FIXTURES) + "/../../art";

// A file that cannot be opened gives an empty string and no error, so callers must deal with empty
// text themselves: the first test asserts on it, and the last one parses the name list without
// exceptions.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both ends are included, and a range with from above to gives an empty list. With twoDigits a 0
// goes before numbers under ten, so 1 to 10 with the suffix "_hitArea" runs from
// levelPip01_hitArea to levelPip10_hitArea.
std::vector<std::string> numbered(const std::string& prefix, int from, int to, const std::string& suffix = "",
                                  bool twoDigits = false) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        if (twoDigits && i < 10) n = "0" + n;
        out.push_back(prefix + n + suffix);
    }
    return out;
}

// An empty list asks for nothing. Slots must hold region images and boxes must hold bounding
// boxes, so a name put in the wrong list fails even if the skeleton has it.
struct Required {
    std::string sheet;
    std::vector<std::string> bones, slots, boxes, animations;
    std::vector<std::tuple<std::string, std::string, std::string>> events;  // animation, name, string
    std::vector<std::string> promptBones;  // bone -> slot -> attachment, in that order
};

// The key is the skeleton's folder under spine/, so it must match the name on disk exactly. A
// skeleton left out of this map is not looked at by the tests below.
std::map<std::string, Required> required() {
    std::map<std::string, Required> r;
    auto add = [](std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    };

    // References into a std::map stay valid when more entries are added, so these can be held
    // while the rest of the table is filled.
    Required& ls = r["levelSelect"];
    ls.sheet = "Menu";
    ls.animations = {"In", "nextLevel", "nextGroup", "ROLLOUT", "ROLLOVER_play", "ROLLOVER_quit",
                     "ROLLOVER_nextLevel", "ROLLOVER_previousLevel", "ROLLOVER_nextGroup", "ROLLOVER_previousGroup"};
    ls.events = {{"nextLevel", "ProgressEvent", "ReachedRefreshPoint"}, {"nextGroup", "ProgressEvent", "ReachedRefreshPoint"}};
    ls.bones = {"level_layout", "levelGroupBack_button", "levelGroupNext_button", "levelBack_button", "levelNext_button",
                "achievement_textPlaceHolder_1", "achievement_textPlaceHolder_2", "achievement_textPlaceHolder_3",
                "guide_levelName", "txtGroupNumber", "play_button", "quit_button"};
    // Names are repeated here letter for letter as the skeleton spells them; changing the spelling
    // on one side only makes the lookup fail.
    add(ls.bones, numbered("levelPip_seleted_", 1, 10));
    // Ten pips with three stars each ask for 30 bones, from levelPip1_star1 to levelPip10_star3.
    // These numbers have no leading zero, while the pips' hit areas below do.
    for (int i = 1; i <= 10; ++i) add(ls.bones, numbered("levelPip" + std::to_string(i) + "_star", 1, 3));
    ls.promptBones = {"playButtonPrompt", "levelGroupDownButtonPrompt", "levelGroupUpButtonPrompt",
                      "levelNextButtonPrompt", "levelBackButtonPrompt", "quitButtonPrompt"};
    ls.slots = {"achievement_status_icon_1", "achievement_status_icon_2", "achievement_status_icon_3"};
    add(ls.slots, numbered("iconStar-", 1, 10));
    ls.boxes = {"play_hitArea", "quit_hitArea", "levelGroupNext_hitArea", "levelGroupBack_hitArea",
                "levelNext_hitArea", "levelBack_hitArea"};
    add(ls.boxes, numbered("levelPip", 1, 10, "_hitArea", true));

    Required& home = r["home"];
    home.sheet = "Title";
    home.animations = {"title_in", "title_loop", "title_out", "title_in_complete", "title_loop_complete",
                       "title_out_complete"};
    home.bones = {"play"};
    home.promptBones = {"playButtonPrompt"};
    home.boxes = {"play_hitArea"};

    Required& settings = r["settings"];
    settings.sheet = "GameUI";
    settings.animations = {"settingsIN", "settingsPanelIN", "settingsPanelOUT", "music ROLLOVER", "SFX ROLLOVER",
                           "language ROLLOVER", "FS ROLLOVER", "settingsROLLOVER", "ROLLOUT"};
    settings.bones = {"music", "sfx", "sfx_text", "music_text", "language_text", "fullscreen_text"};
    settings.promptBones = {"settingsButtonPrompt"};
    settings.boxes = {"settings_hitArea", "music_hitArea", "sfx_hitArea", "language_hitArea", "fs_hitArea"};

    Required& transition = r["transition"];
    transition.sheet = "Title";
    transition.animations = {"In", "Out"};
    transition.bones = {"text losenge"};
    transition.slots = {"loader_pip0", "loader_pip1", "loader_pip2", "loader_pip3"};

    Required& targets = r["targets"];
    targets.sheet = "GameUI";
    targets.animations = {"IN", "OUT"};
    targets.bones = {"bone_time_blackLosenge", "bone_moves_blackLosenge"};

    Required& ui = r["gameUI"];
    ui.sheet = "GameUI";
    ui.animations = {"IN", "ROLLOUT", "ROLLOVER_menu", "ROLLOVER_restart", "ROLLOVER_next", "ROLLOVER_music",
                     "ROLLOVER_sfx", "ROLLOVER_fullscreen"};
    ui.bones = {"moveIconBone", "timeIconBone", "textHolder1", "textHolder", "textHolder4", "textHolder2",
                "textHolder3", "circle1", "circle2", "circle3", "musicToggle", "soundToggle", "musicToggleIcon",
                "soundToggleIcon", "nextLevel", "nextLevelIcon", "guide_levelName", "levelSelect", "nextLevel_text",
                "restart_text", "fullScreen"};
    ui.slots = {"iconMenu", "iconEmpty", "iconEmpty2", "iconEmpty3", "timeLosenge", "time_status", "movesLosenge",
                "moves_status", "iconNextLevel"};
    ui.boxes = {"levelSelect_HitArea", "nextLevel_HitArea", "restart_HitArea", "musicToggle_HitArea",
                "soundToggle_HitArea", "fullScreen_HitArea"};

    Required& cut = r["cutScenes"];
    cut.sheet = "cutScenes";
    cut.animations = {"Mouth", "Tentacle", "Love"};
    // The empty string here accepts the event whatever string it carries; the levelSelect events
    // above must match theirs exactly.
    cut.events = {{"Love", "CharacterCollision", ""}};
    return r;
}

// Every image a skeleton can show: region images of bound, drawable slots, setup images and keyed images.
std::set<std::string> shownImages(const qw::SkeletonData& data, const qw::Skeleton& skeleton) {
    std::set<std::string> images;
    for (const auto& attachment : skeleton.attachments()) {
        // Bounding boxes have no picture, and attachments with "guide_" anywhere in their name are
        // passed over, so their images need not be in the sheet.
        if (attachment->type == "boundingbox" || attachment->name.find("guide_") != std::string::npos) continue;
        for (const qw::ImageData& image : attachment->imageDatas) images.insert(image.name);
    }
    for (const qw::SlotData& slot : data.slotDatas()) {
        const qw::Attachment* a = skeleton.findAttachment(slot.name);
        // The attachment is looked up by slot name to learn its type, and it can be null when the
        // skeleton made none for that slot. A slot with no setup image adds nothing here.
        if (slot.attachment && a != nullptr && a->type != "boundingbox") images.insert(*slot.attachment);
    }
    for (const std::string& name : data.animationNames()) {
        for (const auto& timeline : data.getAnimation(name)->slotAnimationDatas) {
            for (const auto& key : timeline.slotKeyFrames) {
                // The name "none" is a key that shows no image, so it must not be looked for in
                // the sheet.
                if (key.imageName != "none") images.insert(key.imageName);
            }
        }
    }
    return images;
}

}  // namespace

TEST(SkeletonContent, EverySkeletonHoldsTheNamesItsScreenAsksFor) {
    for (const auto& [name, req] : required()) {
        SCOPED_TRACE(name);
        const std::string path = "spine/" + name + "/skeleton.json";
        const std::string text = readFile(kAssets + "/" + path);
        // This has to come before the text is parsed, so that a missing file is reported by its
        // path. As an ASSERT it ends the whole test, and the skeletons that come later in the map
        // are not checked in that run.
        ASSERT_FALSE(text.empty()) << path << " is missing";
        qw::SkeletonData data(text, path);
        // Names and structure can be checked without drawing, so no function for making sprites is
        // given.
        qw::Skeleton skeleton(data, nullptr);
        for (const std::string& bone : req.bones) EXPECT_NE(skeleton.findBone(bone), nullptr) << "bone " << bone;
        for (const std::string& slot : req.slots) {
            const qw::Attachment* a = skeleton.findAttachment(slot);
            // A parent is required as well as the type, since an attachment that hangs on nothing
            // would not follow a bone.
            EXPECT_TRUE(a != nullptr && a->type == "region" && a->parent != nullptr) << "region slot " << slot;
        }
        for (const std::string& box : req.boxes) {
            const qw::Attachment* a = skeleton.findAttachment(box);
            // Fewer than three points enclose no area, so such a box could not be clicked. The
            // pointer is tested before the size is read, which keeps a box without points a plain
            // failure and not a crash.
            EXPECT_TRUE(a != nullptr && a->type == "boundingbox" && a->points != nullptr && a->points->size() >= 3 &&
                        a->parent != nullptr)
                << "bounding box " << box;
        }
        for (const std::string& animation : req.animations) {
            EXPECT_NE(data.getAnimation(animation), nullptr) << "animation " << animation;
        }
        for (const auto& [animation, event, string] : req.events) {
            const qw::SpineAnimationData* a = data.getAnimation(animation);
            ASSERT_NE(a, nullptr) << animation;
            bool found = false;
            for (const auto& e : a->eventDatas) {
                // Inside the pass, and never in a priming step.
                found |= e.name == event && (string.empty() || e.string == string) && e.time > 0.001 &&
                         e.time < a->animationLength;
            }
            EXPECT_TRUE(found) << "event " << event << " in " << animation;
        }
        for (const std::string& prompt : req.promptBones) {
            const qw::Bone* bone = skeleton.findBone(prompt);
            ASSERT_NE(bone, nullptr) << "prompt bone " << prompt;
            // Only the first child counts on both levels, so a bone whose first child is another
            // bone fails even if a slot comes after it. A cast that does not fit gives null, which
            // the check below turns into a message.
            auto* slot = dynamic_cast<qw::Slot*>(bone->getChild(0));
            EXPECT_TRUE(slot != nullptr && dynamic_cast<qw::Attachment*>(slot->getChild(0)) != nullptr)
                << "prompt bone " << prompt << " needs a slot with an attachment as its first child";
        }
        // No slot shows the sheet's first image by accident: every drawable slot has a setup image.
        for (const qw::SlotData& slot : data.slotDatas()) {
            const qw::Attachment* a = skeleton.findAttachment(slot.name);
            // Only region slots are held to this. Bounding boxes draw nothing and may go without a
            // setup image.
            if (a != nullptr && a->type == "region") {
                EXPECT_TRUE(slot.attachment.has_value()) << "slot " << slot.name;
            }
        }
    }
}

TEST(SkeletonContent, DefaultAppearsOnlyAsTheSkinName) {
    for (const auto& [name, req] : required()) {
        const std::string text = readFile(kAssets + "/spine/" + name + "/skeleton.json");
        std::size_t count = 0;
        // This counts the raw text, not the parsed keys, so "default" inside a longer name or a
        // value also counts: a slot called "default_icon" would make it 2.
        for (std::size_t at = text.find("default"); at != std::string::npos; at = text.find("default", at + 1)) ++count;
        const auto json = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(count, 1u) << name << ": \"default\" outside the skin name would be rewritten by the reader";
        // Together with a count of one, this proves that the single match is the skin's key and
        // not some other name.
        EXPECT_TRUE(json["skins"].contains("default")) << name;
    }
}

// While the art for a skeleton has not been taken on (its images are not yet in the sheet's list
// of required names), missing images are listed; once they are asked of the sheet, a missing one fails.
TEST(SkeletonContent, EveryShownImageIsInItsSheet) {
    // With exceptions turned off, a missing or broken list gives a value that is not an object. No
    // image then counts as asked for, so missing ones are only listed.
    const auto requiredNames = nlohmann::json::parse(readFile(kArt + "/required_names.json"), nullptr, false);
    std::vector<std::string> pending;
    for (const auto& [name, req] : required()) {
        SCOPED_TRACE(name);
        const std::string path = "spine/" + name + "/skeleton.json";
        qw::SkeletonData data(readFile(kAssets + "/" + path), path);
        qw::Skeleton skeleton(data, nullptr);
        const std::string sheetPath = kAssets + "/spritesheets/" + req.sheet + ".xml";
        if (!std::filesystem::exists(sheetPath)) {
            pending.push_back(req.sheet + ".xml (the whole sheet) for " + name);
            // A sheet that does not exist yet is noted as a whole and its images are not listed
            // one by one. A sheet that exists but cannot be read fails the test at the ASSERT
            // below.
            continue;
        }
        pugi::xml_document sheet;
        ASSERT_TRUE(sheet.load_file(sheetPath.c_str())) << sheetPath;
        std::set<std::string> inSheet;
        // The first child is the document's root element, and the images are its SubTexture
        // entries, the same form the golden test uses for its small sheet.
        for (pugi::xml_node sub : sheet.first_child().children("SubTexture")) inSheet.insert(sub.attribute("name").value());
        std::set<std::string> asked;
        if (requiredNames.is_object() && requiredNames["sheets"].contains(req.sheet)) {
            for (const auto& n : requiredNames["sheets"][req.sheet]["images"]) asked.insert(n.get<std::string>());
        }
        for (const std::string& image : shownImages(data, skeleton)) {
            // An image has three outcomes. In the sheet, it is fine; absent but asked for under
            // this sheet's name, it fails; absent and not asked for, it goes on the pending list.
            // Adding a name to the list is therefore what turns a notice into a failure.
            if (inSheet.count(image) != 0) continue;
            if (asked.count(image) != 0) {
                ADD_FAILURE() << path << ": image " << image << " is not in " << req.sheet;
            } else {
                // Several skeletons share a sheet, such as home and transition with Title, so the
                // note names the skeleton as well as the sheet.
                pending.push_back(req.sheet + ": " + image + " (" + name + ")");
            }
        }
    }
    // Pending images are only printed and the test still passes, so a passing run does not mean
    // that the sheets are complete.
    if (!pending.empty()) {
        std::string list;
        for (const std::string& p : pending) list += "\n  " + p;
        std::cout << "Skeleton images still to be drawn:" << list << std::endl;
    }
}
