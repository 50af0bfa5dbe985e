#include "framework/display/RootLayers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Immortal.h"
#include "platform/Stage.h"

namespace qw {

namespace {

constexpr RootSlot FIRST_TOP_SLOT = RootSlot::Curtain;

struct Entry {
    platform::DisplayObject* object;
    std::weak_ptr<const bool> alive;
    RootSlot slot;
};

// Objects remove themselves from here when destroyed, also objects a static owns: the list
// outlives every static.
std::vector<Entry>& entries() {
    static platform::Immortal<std::vector<Entry>> list;
    return *list;
}

// Drops children that were destroyed or taken off the root container some other way.
void forgetStale(const platform::DisplayObjectContainer& root) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return e.alive.expired() || e.object->parent() != &root; }),
               list.end());
}

const Entry* find(const platform::DisplayObject* object) {
    for (const Entry& e : entries())
        if (e.object == object && !e.alive.expired()) return &e;
    return nullptr;
}

}  // namespace

platform::DisplayObjectContainer& RootLayers::root() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("RootLayers: no stage");
    return stage->root();
}

void RootLayers::add(platform::DisplayObject& child, RootSlot slot) {
    platform::DisplayObjectContainer& container = root();
    if (child.parent() == &container) container.removeChild(&child);
    forgetStale(container);

    // Above the highest child of this or a lower slot; else below the lowest child of a higher
    // slot; else on top.
    int index = -1;
    int firstHigher = -1;
    const auto& children = container.children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const Entry* e = find(children[static_cast<std::size_t>(i)]);
        if (e == nullptr) continue;
        if (e->slot <= slot) index = i + 1;
        else if (firstHigher < 0) firstHigher = i;
    }
    if (index < 0) index = firstHigher >= 0 ? firstHigher : container.numChildren();
    container.addChildAt(&child, index);
    entries().push_back(Entry{&child, child.aliveToken(), slot});
    keepOnTop();
}

void RootLayers::remove(platform::DisplayObject& child) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.object == &child; }),
               list.end());
    if (platform::Stage* stage = platform::Stage::current()) stage->root().removeChild(&child);
}

std::optional<RootSlot> RootLayers::slotOf(const platform::DisplayObject& child) {
    const Entry* e = find(&child);
    if (e == nullptr || platform::Stage::current() == nullptr || child.parent() != &platform::Stage::current()->root())
        return std::nullopt;
    return e->slot;
}

void RootLayers::keepOnTop() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) return;
    platform::DisplayObjectContainer& container = stage->root();
    forgetStale(container);

    // The top children in the order they should end the child list: by slot, then as they stand.
    std::vector<platform::DisplayObject*> top;
    for (platform::DisplayObject* child : container.children()) {
        const Entry* e = find(child);
        if (e != nullptr && e->slot >= FIRST_TOP_SLOT) top.push_back(child);
    }
    std::stable_sort(top.begin(), top.end(),
                     [](platform::DisplayObject* a, platform::DisplayObject* b) { return find(a)->slot < find(b)->slot; });
    const auto& children = container.children();
    if (top.size() <= children.size() && std::equal(top.begin(), top.end(), children.end() - static_cast<long>(top.size())))
        return;
    for (platform::DisplayObject* child : top) container.addChild(child);
}

}  // namespace qw
