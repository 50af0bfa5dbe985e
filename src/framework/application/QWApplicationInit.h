#pragma once
// Stage set-up and the application's facts: frame counter, application info, screen metrics.
#include <memory>
#include <string>

#include "framework/application/QWApplicationInfo.h"
#include "framework/debug/QWFPS.h"
#include "framework/device/screen/QWScreenInfo.h"

namespace qw {

class QWApplicationInit {
public:
    QWApplicationInit(const std::string& name, const std::string& version, double fps, int baseWidth,
                      int baseHeight, bool scaleToScreen, int scalePriority);
    virtual ~QWApplicationInit();
    QWApplicationInit(const QWApplicationInit&) = delete;
    QWApplicationInit& operator=(const QWApplicationInit&) = delete;

    // Makes the screen metrics when there are none, then measures once (no screenResized).
    virtual void testScreen();
    virtual void setApplicationInfo(const std::string& name, const std::string& version, double fps, int baseWidth,
                                    int baseHeight, bool scaleToScreen, int scalePriority);

    QWApplicationInfo& applicationInfo() { return *_applicationInfo; }
    QWScreenInfo& screenInfo() { return *_screenInfo; }

private:
    std::unique_ptr<QWFPS> _fps;  // reached through QWFPS::count; owned here
    std::unique_ptr<QWApplicationInfo> _applicationInfo;
    std::unique_ptr<QWScreenInfo> _screenInfo;
};

}  // namespace qw
