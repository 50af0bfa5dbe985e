#pragma once
#include "framework/display/QWObject.h"

namespace qw {

// A node that draws nothing: a parent placement for other objects.
class QWContainer : public QWObject {
public:
    explicit QWContainer(bool useMatrices) : QWObject(useMatrices) {}
};

}  // namespace qw
