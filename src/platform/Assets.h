#pragma once
// Run-time files addressed by relative paths ("config/Version.txt") under the asset root.
// The root is the "assets" folder beside the executable, else the one named at build time;
// the environment variable MURKWIGGLE_ASSETS overrides both (tests point it elsewhere).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    // Finds the asset root; throws AssetError naming the folder when it does not exist.
    static void init(const char* argv0 = nullptr);
    static void setRoot(const std::string& root);
    static const std::string& root();

    // Absolute path of an asset; relative paths that climb out of the root are refused.
    static std::string resolve(const std::string& relativePath);
    static bool exists(const std::string& relativePath);

    // Whole text of an asset, unchanged; throws AssetError "<path>: file not found" when missing,
    // and "<path>: <why>" for anything but a regular file within the bound of its kind (".xml"
    // files, or other text).
    static std::string getText(const std::string& relativePath);
    // Whole bytes of an image, sound or font, for its library to decode from memory (what was
    // looked at is what is decoded, and no library ever opens a FIFO or a device); throws
    // AssetError as getText does, with maxBytes as the bound, and "<path>: empty file".
    static std::string getMedia(const std::string& relativePath, std::uintmax_t maxBytes);
};

}  // namespace platform
