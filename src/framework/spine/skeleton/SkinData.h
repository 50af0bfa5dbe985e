#pragma once
#include <string>
#include <vector>

#include "framework/spine/skeleton/AttachmentData.h"

namespace qw {

// One skin: an attachment set per slot name, in the file's order.
class SkinData {
public:
    // Takes the skin of that name from the "skins" value (null when there is none).
    SkinData(const SpineJsonValue* skins, const std::string& name, const std::string& where = "skins");
    virtual ~SkinData() = default;

    virtual void makeAttachments(const SpineJsonValue* skin, const std::string& where);

    std::vector<AttachmentData> attachments;
};

}  // namespace qw
