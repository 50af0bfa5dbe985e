/*
 * Builds a live skeleton from its records, poses it and takes it apart. Three vectors own the
 * nodes; the name maps hold indexes into them, while parent links and _poseOrder are plain
 * pointers to the same nodes. Construction makes the nodes and then links them, each
 * updatePosition walks bones and then slots, and destroy unlinks everything and ends updates for
 * good.
 */
#include "framework/spine/skeleton/Skeleton.h"

#include "framework/spine/skeleton/BoneData.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/spine/skeleton/SkinData.h"
#include "framework/spine/skeleton/SlotData.h"

namespace qw {

// The order matters: makeSlots looks attachments up in the map that makeAttachements fills, and
// the parenting steps need the bones and slots to exist. These calls are virtual, but during
// construction they run this class's own versions, even when a derived type is being built.
Skeleton::Skeleton(const SkeletonData& data, const SpineViewFactory& viewFactory, bool useMatrices,
                   const std::string& skinName, int layerIndex)
    : _useMatrices(useMatrices), _sourceName(data.sourceName()) {
    makeBones(data.boneDatas());
    makeAttachements(*data.getSkin(skinName), layerIndex);
    makeSlots(data.slotDatas(), viewFactory);
    parentBones();
    parentSlots();
}

Skeleton::~Skeleton() { destroy(); }

void Skeleton::makeBones(const std::vector<BoneData>& boneDatas) {
    _boneNames.clear();
    _bones.clear();
    BoneData root;
    root.setName("container");
    _bones.push_back(std::make_unique<Bone>(root, _useMatrices));
    // The container must stay at index 0: resolveBone falls back to 0 and orderBones starts from
    // it.
    _containerBone = _bones.front().get();
    _boneNames["container"] = 0;
    for (const BoneData& data : boneDatas) {
        // When two bones share a name both are kept, but the name leads to the later one.
        _boneNames[data.name] = static_cast<int>(_bones.size());
        _bones.push_back(std::make_unique<Bone>(data, _useMatrices));
    }
    orderBones();
}

std::size_t Skeleton::resolveBone(const std::string& name) const {
    auto it = _boneNames.find(name);
    return it == _boneNames.end() ? 0 : static_cast<std::size_t>(it->second);
}

void Skeleton::orderBones() {
    // Files list parents first, and then this is the list order. A bone listed before its parent
    // is moved after it, once, here; a loop of parents can hang from nothing and is refused.
    const std::size_t count = _bones.size();
    // 0 already fits a bone without a parent name, and resolveBone gives 0 for an unknown one.
    std::vector<std::size_t> parentOf(count, 0);
    for (std::size_t i = 1; i < count; ++i)
        if (_bones[i]->parentName) parentOf[i] = resolveBone(*_bones[i]->parentName);
    enum : char { WAITING, CLIMBING, PLACED };
    std::vector<char> state(count, WAITING);
    _poseOrder.assign(1, _bones.front().get());
    state[0] = PLACED;
    std::vector<std::size_t> unplaced;  // a bone and its ancestors not yet placed, bottom up
    for (std::size_t i = 1; i < count; ++i) {
        unplaced.clear();
        for (std::size_t b = i; state[b] != PLACED; b = parentOf[b]) {
            // Meeting a bone of the present climb again means a loop: if A names B and B names A,
            // the climb from A comes back to A. Without this test it would never end.
            if (state[b] == CLIMBING)
                throw SpineFormatError(_sourceName + ": bones: \"" + _bones[b]->name + "\" hangs below itself");
            state[b] = CLIMBING;
            unplaced.push_back(b);
        }
        // The climb ran bottom up, so reading it backwards places parents first. With C under B
        // under A, listed as C, B, A at 1, 2, 3, the climb from 1 collects 1, 2, 3 and places A,
        // B, C; 2 and 3 then have nothing left to climb.
        for (auto it = unplaced.rbegin(); it != unplaced.rend(); ++it) {
            state[*it] = PLACED;
            _poseOrder.push_back(_bones[*it].get());
        }
    }
}

void Skeleton::makeAttachements(const SkinData& skin, int layerIndex) {
    _attachmentNames.clear();
    _attachments.clear();
    for (const AttachmentData& set : skin.attachments) {
        _attachmentNames[set.parentSlotName] = static_cast<int>(_attachments.size());
        _attachments.push_back(std::make_unique<Attachment>(set, layerIndex, _useMatrices));
    }
}

void Skeleton::makeSlots(const std::vector<SlotData>& slotDatas, const SpineViewFactory& viewFactory) {
    _slotNames.clear();
    _slots.clear();
    for (const SlotData& data : slotDatas) {
        _slotNames[data.name] = static_cast<int>(_slots.size());
        _slots.push_back(std::make_unique<Slot>(data, _useMatrices));
        Slot& slot = *_slots.back();
        auto it = _attachmentNames.find(slot.name);
        if (it == _attachmentNames.end()) continue;
        Attachment& attachment = *_attachments[static_cast<std::size_t>(it->second)];
        // A set already bound to an earlier slot of the same name stays with that slot.
        if (attachment.parent != nullptr) continue;
        attachment.setImage(slot.startImageName);
        attachment.makeSprite(viewFactory);
        slot.addChild(attachment);
    }
}

void Skeleton::parentBones() {
    for (auto& bone : _bones) {
        if (bone->parentName) {
            // Unknown parents go to the container here as in orderBones, so links and pose order
            // agree.
            _bones[resolveBone(*bone->parentName)]->addChild(*bone);
        } else if (bone.get() != _containerBone) {
            _containerBone->addChild(*bone);
        }
    }
}

void Skeleton::parentSlots() {
    for (auto& slot : _slots) getBoneByName(slot->parentName.value_or(std::string()))->addChild(*slot);
}

void Skeleton::updatePosition() {
    if (_destroyed) return;
    // One pass, no recursion: every parent comes before its children in _poseOrder, and every
    // slot (with its attachment) hangs from a bone that is already placed.
    for (Bone* bone : _poseOrder) bone->updatePosition();
    for (auto& slot : _slots) slot->updatePosition();
}

Bone* Skeleton::findBone(const std::string& name) const {
    auto it = _boneNames.find(name);
    return it == _boneNames.end() ? nullptr : _bones[static_cast<std::size_t>(it->second)].get();
}

Slot* Skeleton::findSlot(const std::string& name) const {
    auto it = _slotNames.find(name);
    return it == _slotNames.end() ? nullptr : _slots[static_cast<std::size_t>(it->second)].get();
}

Attachment* Skeleton::findAttachment(const std::string& slotName) const {
    auto it = _attachmentNames.find(slotName);
    return it == _attachmentNames.end() ? nullptr : _attachments[static_cast<std::size_t>(it->second)].get();
}

// destroy clears the names but keeps the nodes, so afterwards this yields the first bone for any
// name, while findBone yields null.
Bone* Skeleton::getBoneByName(const std::string& name) const {
    if (Bone* bone = findBone(name)) return bone;
    return _bones.empty() ? nullptr : _bones.front().get();
}

Slot* Skeleton::getSlotByName(const std::string& name) const {
    if (Slot* slot = findSlot(name)) return slot;
    return _slots.empty() ? nullptr : _slots.front().get();
}

Attachment* Skeleton::getAttachmentByName(const std::string& slotName) const {
    if (Attachment* attachment = findAttachment(slotName)) return attachment;
    return _attachments.empty() ? nullptr : _attachments.front().get();
}

void Skeleton::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // Expires the tokens given out by aliveToken before any node is taken apart.
    _alive.reset();
    _containerBone = nullptr;
    _poseOrder.clear();
    // The node objects stay in their vectors until the skeleton itself is deleted, so pointers to
    // them remain valid after this.
    for (auto& bone : _bones) bone->destroy();
    for (auto& slot : _slots) slot->destroy();
    for (auto& attachment : _attachments) attachment->destroy();
    _boneNames.clear();
    _slotNames.clear();
    _attachmentNames.clear();
}

}  // namespace qw
