#pragma once
// The loader of the asset sets a screen needs. The base loads nothing and reports at once.
#include <string>

#include "platform/Signal.h"

namespace qw {

class AbstractAssetLibrary {
public:
    AbstractAssetLibrary();
    virtual ~AbstractAssetLibrary();
    AbstractAssetLibrary(const AbstractAssetLibrary&) = delete;
    AbstractAssetLibrary& operator=(const AbstractAssetLibrary&) = delete;

    // The assets asked for are ready.
    platform::Signal0 loadCompleted;

    virtual void addEventHandling();
    virtual void loadAssetsForScreen(const std::string& screenName);
    // One step of a load in progress; the content system calls it once per frame while it waits.
    virtual void update();
};

}  // namespace qw
