#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qw {

// A node of a live skeleton: a bone, a slot or an attachment. Nodes are owned by the skeleton;
// a node's children are references to nodes of the same skeleton.
class SkeletonPart {
public:
    virtual ~SkeletonPart() = default;
    SkeletonPart(const SkeletonPart&) = delete;
    SkeletonPart& operator=(const SkeletonPart&) = delete;

    virtual void updatePosition() {}
    virtual void setParent(SkeletonPart* newParent) { parent = newParent; }
    virtual void addChild(SkeletonPart& child);
    // Null when index is not a valid child index.
    virtual SkeletonPart* getChild(int index) const;
    // Empties the children (they are destroyed through the skeleton) and leaves the parent.
    virtual void destroy();
    virtual std::string toString() const = 0;

    std::string name;
    std::optional<std::string> parentName;
    SkeletonPart* parent = nullptr;

    const std::vector<SkeletonPart*>& children() const { return _children; }

protected:
    SkeletonPart() = default;
    std::vector<SkeletonPart*> _children;
};

}  // namespace qw
