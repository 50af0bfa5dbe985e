/*
 * addChild records both directions of a link; destroy clears only this node's side, so its
 * children keep their parent pointer until destroyed themselves.
 */
#include "framework/spine/skeleton/SkeletonPart.h"

namespace qw {

void SkeletonPart::addChild(SkeletonPart& child) {
    _children.push_back(&child);
    child.setParent(this);
}

SkeletonPart* SkeletonPart::getChild(int index) const {
    if (index < 0 || index >= static_cast<int>(_children.size())) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

void SkeletonPart::destroy() {
    _children.clear();
    parent = nullptr;
}

}  // namespace qw
