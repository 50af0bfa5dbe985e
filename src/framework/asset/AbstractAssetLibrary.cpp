/*
 * Dispatches loadCompleted from inside loadAssetsForScreen itself, so a listener must be connected
 * before that call to hear it.
 */
#include "framework/asset/AbstractAssetLibrary.h"

namespace qw {

AbstractAssetLibrary::AbstractAssetLibrary() { addEventHandling(); }

AbstractAssetLibrary::~AbstractAssetLibrary() = default;

void AbstractAssetLibrary::addEventHandling() {}

void AbstractAssetLibrary::loadAssetsForScreen(const std::string&) { loadCompleted.dispatch(); }

void AbstractAssetLibrary::update() {}

}  // namespace qw
