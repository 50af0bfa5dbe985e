/*
 * Turns the text of a skeleton file into slot, bone and animation records, and keeps the skins as
 * JSON to build on demand. parseJSON checks the raw text's bounds, renames and parses it, then
 * reads section by section; format and JSON errors are rethrown with the source name in front. The
 * constructor runs it, so a refused file leaves no object behind.
 */
#include "framework/spine/skeleton/SkeletonData.h"

#include <sstream>

namespace qw {

SkeletonData::SkeletonData(const std::string& text, const std::string& sourceName) : _sourceName(sourceName) {
    parseJSON(text);
}

std::string SkeletonData::checkJSONString(const std::string& text) const {
    static const std::string from = "default";
    static const std::string to = "_default";
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        // Moves past the match in the source text; the output is never searched, so inserted text
        // is not replaced again. Context is ignored: default becomes _default, defaultHat becomes
        // _defaultHat, and _default becomes __default.
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

void SkeletonData::parseJSON(const std::string& text) {
    try {
        SpineJson::checkBounds(text);
    } catch (const SpineFormatError& e) {
        throw SpineFormatError(_sourceName + ": " + e.what());
    }
    SpineJsonValue root;
    try {
        // Reading from a stream stops after the first value; whatever follows is not examined.
        std::istringstream in(checkJSONString(text));
        in >> root;
    } catch (const nlohmann::json::exception& e) {
        throw SpineFormatError(_sourceName + ": not a skeleton file: " + e.what());
    }
    try {
        if (!root.is_object()) SpineJson::fail("top level", "not an object");
        SpineJson::checkCounts(root);
        if (SpineJson::present(root, "skins")) {
            if (!root["skins"].is_object()) SpineJson::fail("skins", "not an object");
            // Copied, because root ends with this call while getSkin reads the skins later.
            _skinJSON = root["skins"];
            // Skins are read again on demand; reading each once here makes a bad one fail at load.
            for (const auto& item : _skinJSON->items()) SkinData(&*_skinJSON, item.key());
        }
        const SpineJsonValue* slots = SpineJson::array(root, "slots", "top level");
        if (slots == nullptr) SpineJson::fail("top level", "no \"slots\" list");
        for (std::size_t i = 0; i < slots->size(); ++i) {
            // The index goes into the key path, so an error in the third slot is reported under
            // slots[2].
            _slotDatas.emplace_back((*slots)[i], "slots[" + std::to_string(i) + "]");
        }
        const SpineJsonValue* bones = SpineJson::array(root, "bones", "top level");
        if (bones == nullptr) SpineJson::fail("top level", "no \"bones\" list");
        for (std::size_t i = 0; i < bones->size(); ++i) {
            _boneDatas.emplace_back(&(*bones)[i], "bones[" + std::to_string(i) + "]");
        }
        if (const SpineJsonValue* animations = SpineJson::object(root, "animations", "top level")) {
            for (const auto& [name, value] : animations->items()) {
                auto animation = std::make_unique<SpineAnimationData>(value, "animations/" + name);
                // This test has to come before the assignment, which creates the entry; it keeps a
                // name from being listed twice.
                if (_animations.find(name) == _animations.end()) _animationNames.push_back(name);
                _animations[name] = std::move(animation);
            }
        }
    } catch (const SpineFormatError& e) {
        throw SpineFormatError(_sourceName + ": " + e.what());
    }
}

const BoneData* SkeletonData::getBoneDataByName(const std::string& name) const {
    for (const BoneData& bone : _boneDatas) {
        if (bone.name == name) return &bone;
    }
    return nullptr;
}

std::unique_ptr<SkinData> SkeletonData::getSkin(const std::string& name) const {
    // Without skins in the file SkinData gets null and comes out empty, so the result can be
    // dereferenced without a test.
    return std::make_unique<SkinData>(_skinJSON ? &*_skinJSON : nullptr, name);
}

const SpineAnimationData* SkeletonData::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

}  // namespace qw
