/*
 * Publishes the latest constructed instance through a static pointer that the class does not own.
 */
#include "framework/application/QWApplicationInfo.h"

#include "platform/Trace.h"

namespace qw {

QWApplicationInfo* QWApplicationInfo::_access = nullptr;

QWApplicationInfo::QWApplicationInfo(std::string applicationName_, std::string applicationVersion_,
                                     double frameRate_, int baseWidth_, int baseHeight_, bool scaleToScreen_,
                                     int scalePriority_)
    : scaleToScreen(scaleToScreen_),
      applicationName(std::move(applicationName_)),
      applicationVersion(std::move(applicationVersion_)),
      frameRate(frameRate_),
      baseWidth(baseWidth_),
      baseHeight(baseHeight_),
      scalePriority(scalePriority_) {
    _access = this;
    // Reads the members, because the parameters have been moved from by now.
    platform::trace(applicationName + " " + applicationVersion);
}

QWApplicationInfo::~QWApplicationInfo() {
    // Only the published instance clears the pointer: if A is made, then B, destroying A leaves B
    // published, while destroying B leaves null rather than A.
    if (_access == this) _access = nullptr;
}

}  // namespace qw
