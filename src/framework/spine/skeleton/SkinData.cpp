/*
 * Picks one skin out of the skins value and builds an attachment record for each slot in it. A
 * missing or null skin gives an empty list, while one that is not an object is refused.
 */
#include "framework/spine/skeleton/SkinData.h"

namespace qw {

SkinData::SkinData(const SpineJsonValue* skins, const std::string& name, const std::string& where) {
    const SpineJsonValue* skin = nullptr;
    if (skins != nullptr && skins->is_object()) {
        auto it = skins->find(name);
        if (it != skins->end() && !it->is_null()) skin = &*it;
    }
    makeAttachments(skin, where + "/" + name);
}

void SkinData::makeAttachments(const SpineJsonValue* skin, const std::string& where) {
    attachments.clear();
    if (skin == nullptr) return;
    SpineJson::requireObject(*skin, where);
    for (const auto& [slotName, set] : skin->items()) attachments.emplace_back(set, slotName, where + "/" + slotName);
}

}  // namespace qw
