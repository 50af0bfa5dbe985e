#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/display/PositionInfo.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/Slot.h"

namespace qw {

class SkeletonData;
class SkinData;
class SlotData;
class BoneData;

// The live instance of a skeleton file: bones under a synthetic root bone "container", slots
// under bones, at most one attachment per slot, and a view per drawable attachment, made by the
// owner's factory. It draws nothing itself: the owner updates its animation, calls
// updatePosition, then renders the layer holding the views.
class Skeleton {
public:
    Skeleton(const SkeletonData& data, const SpineViewFactory& viewFactory, bool useMatrices = true,
             const std::string& skinName = "_default", int layerIndex = 0);
    virtual ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // Recomputes every global transform from the root down, in one pass with no recursion, and
    // tells every view.
    virtual void updatePosition();
    virtual PositionInfo& get_local() { return _containerBone->local; }
    // A name the skeleton lacks yields the node at index 0 (the container bone for bones); null
    // only when there are no such nodes at all. Attachments are found by their slot's name.
    virtual Attachment* getAttachmentByName(const std::string& slotName) const;
    virtual Slot* getSlotByName(const std::string& name) const;
    virtual Bone* getBoneByName(const std::string& name) const;
    // Exact lookups, null for a name the skeleton lacks.
    Attachment* findAttachment(const std::string& slotName) const;
    Slot* findSlot(const std::string& name) const;
    Bone* findBone(const std::string& name) const;
    // Destroys every node and view. Safe to call twice; the destructor calls it.
    virtual void destroy();

    // The placement of the whole skeleton (the container bone's local record).
    PositionInfo& local() { return get_local(); }
    bool destroyed() const { return _destroyed; }
    // Expires when the skeleton is destroyed, so a controller never drives a skeleton that is gone.
    std::weak_ptr<const bool> aliveToken() const { return _alive; }
    // The file the skeleton was read from, for messages.
    const std::string& sourceName() const { return _sourceName; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return _bones; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return _slots; }
    const std::vector<std::unique_ptr<Attachment>>& attachments() const { return _attachments; }

protected:
    virtual void parentBones();
    virtual void parentSlots();
    virtual void makeAttachements(const SkinData& skin, int layerIndex);
    virtual void makeSlots(const std::vector<SlotData>& slotDatas, const SpineViewFactory& viewFactory);
    virtual void makeBones(const std::vector<BoneData>& boneDatas);

private:
    // Index in _bones of the bone a name stands for: 0 (the container) for a name the skeleton lacks.
    std::size_t resolveBone(const std::string& name) const;
    // Fills _poseOrder; throws SpineFormatError when parents loop.
    void orderBones();

    std::vector<std::unique_ptr<Bone>> _bones;
    std::vector<Bone*> _poseOrder;  // every bone, each after its parent
    std::unordered_map<std::string, int> _boneNames;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::unordered_map<std::string, int> _slotNames;
    std::vector<std::unique_ptr<Attachment>> _attachments;
    std::unordered_map<std::string, int> _attachmentNames;
    Bone* _containerBone = nullptr;
    bool _useMatrices;
    bool _destroyed = false;
    std::string _sourceName;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace qw
