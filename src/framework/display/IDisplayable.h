#pragma once
#include <string>

namespace qw {

class PositionInfo;

// One drawable driven by a display object.
class IDisplayable {
public:
    virtual ~IDisplayable() = default;
    // The owner's global record, read at every render; it must outlive this displayable.
    virtual void setGlobal(const PositionInfo* global) = 0;
    virtual void destroy() = 0;
    virtual void setImageName(const std::string& name) = 0;
};

}  // namespace qw
