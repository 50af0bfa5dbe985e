#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Tilesheet.h"

namespace pugi {
class xml_document;
}

namespace qw {

// A platform tile sheet built from a TextureAtlas description: one tile per SubTexture, numbered
// in document order, with a map from image name to tile number.
class QWTilesheet : public platform::Tilesheet {
public:
    // sourceName names the description in error messages ("<sourceName>: <what is missing>").
    // The flag is accepted for callers' sake and has no effect.
    QWTilesheet(std::shared_ptr<platform::BitmapData> image, const pugi::xml_document& description,
                bool unused = true, const std::string& sourceName = "TextureAtlas");

    // Loads path + ".png" and path + ".xml" from the assets.
    static std::unique_ptr<QWTilesheet> fromAssets(const std::string& path);

    virtual void addTileRectange(const platform::Rectangle& rect, const platform::Point& centre);
    // The tile number of the image, -1 when the sheet has none of that name.
    virtual int getImageIndexFromName(const std::string& name) const;
    virtual void destroy();

    std::unordered_map<std::string, int> imageMap;
    std::vector<std::string> imageNames;  // description order, duplicates included
    std::string sourceName;               // names the description in error messages
    bool useFlashBitmapDisplay = false;
};

}  // namespace qw
