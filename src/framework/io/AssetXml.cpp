/*
 * Loads asset text into a pugixml document and looks up elements in it, turning parse failures and
 * absent elements into Error.
 */
#include "framework/io/AssetXml.h"

#include "platform/Assets.h"

namespace qw {

pugi::xml_document AssetXml::load(const std::string& file) {
    return parse(platform::Assets::getText(file), file);
}

pugi::xml_document AssetXml::parse(const std::string& text, const std::string& file) {
    pugi::xml_document document;
    // load_buffer copies the text, so the document does not depend on the caller's string.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        throw Error(file, std::string("not well-formed XML (") + parsed.description() + " at offset " +
                              std::to_string(parsed.offset) + ")");
    }
    if (!document.document_element()) throw Error(file, "no root element");
    return document;
}

pugi::xml_node AssetXml::require(const pugi::xml_node& from, const std::string& path, const std::string& file) {
    pugi::xml_node node = from;
    std::size_t start = 0;
    // For "data/text", the first pass takes "data" and moves start to 5; the second takes "text",
    // finds no slash and stops.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node.child(name.c_str());
        if (!node) throw Error(file, path + " missing");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

}  // namespace qw
