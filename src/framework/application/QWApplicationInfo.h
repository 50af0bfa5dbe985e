#pragma once
#include <string>

namespace qw {

// The application's facts: name, version, frame rate and design size. The newest one made is
// the one every reader sees through access().
class QWApplicationInfo {
public:
    QWApplicationInfo(std::string applicationName, std::string applicationVersion, double frameRate, int baseWidth,
                      int baseHeight, bool scaleToScreen, int scalePriority);
    virtual ~QWApplicationInfo();
    QWApplicationInfo(const QWApplicationInfo&) = delete;
    QWApplicationInfo& operator=(const QWApplicationInfo&) = delete;

    static QWApplicationInfo* access() { return _access; }

    bool scaleToScreen;
    std::string applicationName;
    std::string applicationVersion;
    double frameRate;
    int baseWidth;   // design units
    int baseHeight;  // design units
    int scalePriority;  // a ScreenScalePriority value

private:
    static QWApplicationInfo* _access;
};

}  // namespace qw
