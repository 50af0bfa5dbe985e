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

    // Throws "<file>: <what is wrong>" for a missing or unreadable image or description.
    void read();
    // read(), unless frames run in real time and the image is still decoding on a worker thread:
    // then nothing is done and it returns false, so that a loading frame never waits for a
    // decoder (call again next frame).
    bool readIfDecoded();
    // Builds the sheet from what read() got and drops both. Throws when read() did not run.
    std::unique_ptr<QWTilesheet> build();

private:
    std::string _path;
    std::shared_ptr<platform::BitmapData> _image;
    std::unique_ptr<pugi::xml_document> _description;
};

}  // namespace qw
