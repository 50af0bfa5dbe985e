#pragma once
// The two halves of loading a sprite sheet, meant for two consecutive frames: read (the decoded
// image, usually prefetched, and the parsed TextureAtlas description), then build the sheet.
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace platform {
class BitmapData;
}

namespace qw {

class QWTilesheet;

class SheetReader {
public:
    // path without extension: "spritesheets/Title" reads Title.png and Title.xml.
    explicit SheetReader(std::string path);
    ~SheetReader();

    const std::string& path() const { return _path; }
    std::string imagePath() const { return _path + ".png"; }

    // Waits for the image when its decoder has not finished yet, so the step stays one frame.
    // Throws "<file>: <what is wrong>" for a missing or unreadable image or description.
    void read();
    // Builds the sheet from what read() got and drops both. Throws when read() did not run.
    std::unique_ptr<QWTilesheet> build();

private:
    std::string _path;
    std::shared_ptr<platform::BitmapData> _image;
    std::unique_ptr<pugi::xml_document> _description;
};

}  // namespace qw
