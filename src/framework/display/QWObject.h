#pragma once
#include "framework/display/PositionInfo.h"

namespace qw {

class IDisplayable;

// The base display object: a local placement its owner edits and a global one recomputed from
// it and the parent's global placement. It keeps no list of children; owners update their
// objects parents first. A parent must outlive its children (owners hold children in fields).
class QWObject {
public:
    explicit QWObject(bool useMatrices = false);
    virtual ~QWObject() = default;
    QWObject(const QWObject&) = delete;
    QWObject& operator=(const QWObject&) = delete;

    virtual void updatePosition();
    virtual IDisplayable* getDisplayable() const { return _displayable; }
    virtual void addChild(QWObject& child);
    virtual void removeChild(QWObject& child);
    virtual void setParent(QWObject* parent) { _parent = parent; }
    virtual PositionInfo& get_local() { return _local; }
    virtual PositionInfo& set_local(const PositionInfo& local);
    virtual PositionInfo& getGlobal() { return _global; }
    // Leaves the parent and takes the tile (if any) out of its layer.
    virtual void destroy();

    // The `local` property.
    PositionInfo& local() { return get_local(); }
    QWObject* parent() const { return _parent; }
    bool useMatrices() const { return _useMatrices; }

protected:
    IDisplayable* _displayable = nullptr;  // owned by the subclass that made it
    PositionInfo _local;
    PositionInfo _global;
    QWObject* _parent = nullptr;
    const bool _useMatrices;
};

}  // namespace qw
