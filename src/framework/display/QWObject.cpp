#include "framework/display/QWObject.h"

#include "framework/display/IDisplayable.h"

namespace qw {

QWObject::QWObject(bool useMatrices) : _local(useMatrices), _global(useMatrices), _useMatrices(useMatrices) {}

void QWObject::updatePosition() {
    _global.copyFrom(_local);
    if (_useMatrices) _global.calculateMatrix();
    if (_parent != nullptr) _global.calculateGlobal(_parent->getGlobal());
}

void QWObject::addChild(QWObject& child) { child.setParent(this); }

void QWObject::removeChild(QWObject& child) { child.setParent(nullptr); }

PositionInfo& QWObject::set_local(const PositionInfo& local) {
    // Values only: whether this node keeps a matrix was fixed when it was made.
    _local.copyFrom(local);
    return _local;
}

void QWObject::destroy() {
    _parent = nullptr;
    if (_displayable != nullptr) _displayable->destroy();
}

}  // namespace qw
