/*
 * Loads a sheet in two steps that meet in two members: read() fills the image and the parsed
 * description, build() spends both on one sheet, so a second build needs another read() first.
 */
#include "framework/asset/SheetReader.h"

#include <stdexcept>

#include "framework/asset/ImagePrefetch.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"

namespace qw {

SheetReader::SheetReader(std::string path) : _path(std::move(path)) {}

SheetReader::~SheetReader() = default;

void SheetReader::read() {
    const std::string xmlPath = _path + ".xml";
    const std::string text = platform::Assets::getText(xmlPath);
    auto description = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = description->load_buffer(text.data(), text.size());
    if (!parsed) throw platform::AssetError(xmlPath + ": not readable XML (" + parsed.description() + ")");
    // Comes after the XML has parsed and before the description is stored, so a throw from the
    // parse or from take() leaves both members as they were.
    _image = ImagePrefetch::take(imagePath());
    _description = std::move(description);
}

std::unique_ptr<QWTilesheet> SheetReader::build() {
    if (!_image || !_description) throw std::logic_error(_path + ": sheet built before it was read");
    auto sheet = std::make_unique<QWTilesheet>(std::move(_image), *_description, true, _path + ".xml");
    _image.reset();
    _description.reset();
    return sheet;
}

}  // namespace qw
