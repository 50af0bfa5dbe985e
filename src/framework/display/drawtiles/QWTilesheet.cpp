/*
 * Reads a texture atlas description and registers one tile per SubTexture element with the
 * platform sheet. A running index ties three things together: the name list, the name-to-index map
 * and the order in which tiles are added. Layers later turn an image name into that index and put
 * it in their draw records, and animations search the name list for frames. A missing element,
 * name or number throws from the constructor, so no partly filled sheet is ever handed out.
 */
#include "framework/display/drawtiles/QWTilesheet.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <pugixml.hpp>

#include "framework/io/AssetXml.h"
#include "platform/Assets.h"

namespace qw {

namespace {

// A required number attribute; a missing or unreadable one stops the load.
double numberAttribute(const pugi::xml_node& node, const char* attribute, const std::string& sourceName,
                       const std::string& imageName) {
    const pugi::xml_attribute attr = node.attribute(attribute);
    // Put together up front so that both errors name the source, the image and the attribute.
    const std::string where = sourceName + ": SubTexture \"" + imageName + "\" ";
    if (!attr) throw std::runtime_error(where + "has no " + attribute);
    const char* text = attr.value();
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    const char* end = text;
    while (*end != '\0') ++end;
    // from_chars accepts neither leading white space nor a plus sign, so both are stepped over
    // first.
    if (*text == '+') ++text;
    double value = NAN;
    const auto result = std::from_chars(text, end, value);
    // from_chars also reads "inf" and "nan" as numbers, hence the second test. The end of the
    // match is not looked at: "12px" reads as 12.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        throw std::runtime_error(where + "has no number in " + attribute);
    }
    return value;
}

}  // namespace

QWTilesheet::QWTilesheet(std::shared_ptr<platform::BitmapData> image, const pugi::xml_document& description,
                         bool, const std::string& sourceName_)
    : platform::Tilesheet(std::move(image)), sourceName(sourceName_) {
    // Nothing reads a sheet's pixels but its texture: they go once it is uploaded.
    if (this->image()) this->image()->releasePixelsOnceUploaded();
    const pugi::xml_node atlas = description.child("TextureAtlas");
    if (!atlas) throw std::runtime_error(sourceName + ": no TextureAtlas element");
    int index = 0;
    for (const pugi::xml_node sub : atlas.children("SubTexture")) {
        const pugi::xml_attribute nameAttr = sub.attribute("name");
        if (!nameAttr) {
            throw std::runtime_error(sourceName + ": SubTexture " + std::to_string(index) + " has no name");
        }
        const std::string name = nameAttr.value();
        const double x = numberAttribute(sub, "x", sourceName, name);
        const double y = numberAttribute(sub, "y", sourceName, name);
        const double w = numberAttribute(sub, "width", sourceName, name);
        const double h = numberAttribute(sub, "height", sourceName, name);
        // The centre is measured from the tile's own top left corner, not from that of the sheet.
        platform::Point centre(w * 0.5, h * 0.5);
        // A trimmed image: its centre is the centre of the untrimmed frame (frameX/Y are <= 0).
        if (sub.attribute("frameX")) {
            const double fx = numberAttribute(sub, "frameX", sourceName, name);
            const double fy = numberAttribute(sub, "frameY", sourceName, name);
            const double fw = numberAttribute(sub, "frameWidth", sourceName, name);
            const double fh = numberAttribute(sub, "frameHeight", sourceName, name);
            // With frameX -10 and frameWidth 100 the centre is at x 40 of the trimmed image, so
            // frames trimmed differently still line up when played in turn.
            centre = platform::Point(fx + fw * 0.5, fy + fh * 0.5);
        }
        // If a name occurs twice the map keeps the later index, while the name list keeps both, so
        // list positions go on matching tile indexes.
        imageMap[name] = index;
        imageNames.push_back(name);
        // One tile for each name, in the same order; skipping one would shift every later image.
        addTileRectange(platform::Rectangle(x, y, w, h), centre);
        ++index;
    }
}

std::unique_ptr<QWTilesheet> QWTilesheet::fromAssets(const std::string& path) {
    const std::string xmlPath = path + ".xml";
    const pugi::xml_document doc = AssetXml::load(xmlPath);
    // The description's path serves as the source name, so load errors point at the XML.
    return std::make_unique<QWTilesheet>(platform::BitmapData::fromAsset(path + ".png"), doc, true, xmlPath);
}

void QWTilesheet::addTileRectange(const platform::Rectangle& rect, const platform::Point& centre) {
    addTileRect(rect, centre);
}

int QWTilesheet::getImageIndexFromName(const std::string& name) const {
    const auto it = imageMap.find(name);
    // -1 is never a tile index; callers have to test for it before drawing.
    return it == imageMap.end() ? -1 : it->second;
}

void QWTilesheet::destroy() {
    // Only the names go: every later lookup gives -1, while the tiles already registered are not
    // touched here.
    imageMap.clear();
    imageNames.clear();
}

}  // namespace qw
