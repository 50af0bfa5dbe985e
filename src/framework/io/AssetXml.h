#pragma once
// The one reader of the XML files the game ships (sheets, texts, levels, control map...).
// Every failure names the file: AssetXml::Error, whose message is "<file>: <what>".
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace qw {

class AssetXml {
public:
    class Error : public std::runtime_error {
    public:
        Error(const std::string& file_, const std::string& problem_)
            : std::runtime_error(file_ + ": " + problem_), file(file_), problem(problem_) {}
        std::string file;
        std::string problem;
    };

    // Reads and parses an asset file (path relative to the asset root); a missing file is the
    // platform's AssetError, "<file>: file not found".
    static pugi::xml_document load(const std::string& file);
    // Parses text read from `file`: badly formed text, or a document without a root element, is an Error.
    static pugi::xml_document parse(const std::string& text, const std::string& file);
    // The element at a path of names ("data/text/levelTitles"), the first of each name; an Error
    // naming the path when it is missing.
    static pugi::xml_node require(const pugi::xml_node& from, const std::string& path, const std::string& file);
};

}  // namespace qw
