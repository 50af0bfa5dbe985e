/*
 * Turns relative asset names into paths under one root folder and reads them whole. The root is a
 * single shared string: init() or setRoot() picks it, and root() falls back to the build-time
 * folder while it is empty. Both readers and exists() pass through resolve(), which throws on
 * unsuitable names before the disk is touched.
 */
#include "platform/Assets.h"

#include <cstdlib>
#include <filesystem>

#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {
std::string& rootPath() {
    static std::string r;
    return r;
}
}  // namespace

void Assets::init(const char* argv0) {
    std::string chosen;
    if (const char* env = std::getenv("MURKWIGGLE_ASSETS"); env != nullptr && *env != '\0') {
        chosen = env;
    } else {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // When the link can't be read, argv0 stands in; this call resets ec, so a good result
        // passes the test below. Without argv0, ec stays set and the build-time folder is chosen.
        if (ec && argv0 != nullptr) exe = fs::absolute(argv0, ec);
        fs::path beside = exe.parent_path() / "assets";
        if (!ec && fs::is_directory(beside, ec)) chosen = beside.string();
        else chosen = MURKWIGGLE_ASSET_ROOT;
    }
    std::error_code ec;
    if (!fs::is_directory(chosen, ec)) throw AssetError("asset root not found: " + chosen);
    rootPath() = chosen;
}

void Assets::setRoot(const std::string& root) { rootPath() = root; }

const std::string& Assets::root() {
    if (rootPath().empty()) rootPath() = MURKWIGGLE_ASSET_ROOT;
    return rootPath();
}

std::string Assets::resolve(const std::string& relativePath) {
    fs::path rel(relativePath);
    if (rel.is_absolute()) throw AssetError(relativePath + ": asset paths must be relative");
    // Compares whole parts, so "a/../b" is refused while "a..b" is an ordinary name.
    for (const auto& part : rel)
        if (part == "..") throw AssetError(relativePath + ": asset path leaves the asset root");
    return (fs::path(root()) / rel).string();
}

// False covers missing files and folders; an absolute or climbing path throws from resolve()
// instead.
bool Assets::exists(const std::string& relativePath) {
    std::error_code ec;
    return fs::is_regular_file(resolve(relativePath), ec);
}

std::string Assets::getText(const std::string& relativePath) {
    const bool xml = fs::path(relativePath).extension() == ".xml";
    RegularFile::Result read =
        RegularFile::read(resolve(relativePath), xml ? RegularFile::MAX_XML_BYTES : RegularFile::MAX_TEXT_BYTES);
    if (read.status != RegularFile::Status::ok) throw AssetError(relativePath + ": " + read.why());
    // Moved explicitly, since returning a member would otherwise copy the text.
    return std::move(read.text);
}

std::string Assets::getMedia(const std::string& relativePath, std::uintmax_t maxBytes) {
    RegularFile::Result read = RegularFile::read(resolve(relativePath), maxBytes);
    if (read.status != RegularFile::Status::ok) throw AssetError(relativePath + ": " + read.why());
    // Said here: the libraries would only say that a buffer of size 0 is no buffer.
    if (read.text.empty()) throw AssetError(relativePath + ": empty file");
    return std::move(read.text);
}

}  // namespace platform
