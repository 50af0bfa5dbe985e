#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/spine/animation/SpineAnimationData.h"
#include "framework/spine/animation/SpineJson.h"
#include "framework/spine/skeleton/BoneData.h"
#include "framework/spine/skeleton/SkinData.h"
#include "framework/spine/skeleton/SlotData.h"

namespace qw {

// One skeleton file read into records that never change afterwards. One instance may serve any
// number of live skeletons.
//
// Before parsing, every "default" in the text becomes "_default" (the editor's skin "default" is
// thus asked for as "_default"). Only the first JSON value of the text is read. A file that is
// not JSON, or whose values do not have the shape a skeleton needs, is refused with a
// SpineFormatError "<sourceName>: <key path>: <problem>".
class SkeletonData {
public:
    explicit SkeletonData(const std::string& text, const std::string& sourceName = "skeleton");
    virtual ~SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    virtual void parseJSON(const std::string& text);
    virtual std::string checkJSONString(const std::string& text) const;
    // The first bone record of that exact name, or null.
    virtual const BoneData* getBoneDataByName(const std::string& name) const;
    // Built anew on every call; empty when the file has no such skin.
    virtual std::unique_ptr<SkinData> getSkin(const std::string& name) const;
    virtual const std::vector<BoneData>& get_boneDatas() const { return _boneDatas; }
    virtual const std::vector<SlotData>& get_slotDatas() const { return _slotDatas; }
    // Null when the file has no animation of that name.
    virtual const SpineAnimationData* getAnimation(const std::string& name) const;

    const std::vector<BoneData>& boneDatas() const { return get_boneDatas(); }
    const std::vector<SlotData>& slotDatas() const { return get_slotDatas(); }
    // Animation names in the file's order.
    const std::vector<std::string>& animationNames() const { return _animationNames; }
    const std::string& sourceName() const { return _sourceName; }

private:
    std::vector<BoneData> _boneDatas;
    std::vector<SlotData> _slotDatas;
    std::unordered_map<std::string, std::unique_ptr<SpineAnimationData>> _animations;
    std::vector<std::string> _animationNames;
    std::optional<SpineJsonValue> _skinJSON;
    std::string _sourceName;
};

}  // namespace qw
