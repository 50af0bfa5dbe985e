/*
 * Builds tile sheets from XML held in memory, so tests need no asset files, and records trace
 * output. sheetOf turns names into atlas text, which sheetFromXml parses and joins with a bitmap.
 */
#pragma once
// Small helpers shared by the display tests and the display benchmark.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/display/drawtiles/QWTilesheet.h"
#include "platform/BitmapData.h"
#include "platform/Trace.h"

namespace displaytest {

// Throws on malformed text so that a typing mistake in a test does not pass for an empty atlas.
inline pugi::xml_document parseXml(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) throw std::runtime_error("test XML does not parse");
    return doc;
}

// A TextureAtlas with one 8x8 image per name, side by side.
inline std::string atlasXml(const std::vector<std::string>& names) {
    // Names are inserted unescaped and must not contain a quote, "<" or "&".
    std::string xml = "<TextureAtlas imagePath=\"test.png\">";
    int x = 0;
    for (const std::string& name : names) {
        xml += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"8\" height=\"8\"/>";
        x += 8;
    }
    return xml + "</TextureAtlas>";
}

inline std::unique_ptr<qw::QWTilesheet> sheetFromXml(const std::string& xml,
                                                    std::shared_ptr<platform::BitmapData> image = nullptr) {
    if (!image) image = std::make_shared<platform::BitmapData>(64, 16);
    return std::make_unique<qw::QWTilesheet>(image, parseXml(xml), true, "test.xml");
}

inline std::unique_ptr<qw::QWTilesheet> sheetOf(const std::vector<std::string>& names) {
    return sheetFromXml(atlasXml(names));
}

// Collects trace lines while alive.
class TraceCapture {
public:
    // The sink holds this object's address and there is one sink at a time: a second capture would
    // take over from the first, and the end of either removes it.
    TraceCapture() {
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { platform::setTraceSink({}); }
    std::vector<std::string> lines;
};

}  // namespace displaytest
