#pragma once
// A temporary asset folder made of links to the game's own, with chosen files replaced or left
// out; the asset root points at it while it lives.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "platform/Assets.h"

namespace testsupport {

class LinkedAssets {
public:
    // changes: relative path -> new content, or nullopt to leave the file out.
    explicit LinkedAssets(const std::map<std::string, std::optional<std::string>>& changes) {
        namespace fs = std::filesystem;
        const fs::path from = MURKWIGGLE_ASSET_ROOT;
        const fs::path to = _dir.path();
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path relative = fs::relative(entry.path(), from);
            if (entry.is_directory()) fs::create_directories(to / relative);
            else if (changes.count(relative.generic_string()) == 0) fs::create_symlink(entry.path(), to / relative);
        }
        for (const auto& [path, content] : changes) {
            if (!content) continue;
            fs::create_directories((to / path).parent_path());
            std::ofstream(to / path) << *content;
        }
    }
    const std::string& path() const { return _dir.path(); }

    // Makes this folder the asset root until the returned guard goes.
    struct Root {
        explicit Root(const std::string& root) : previous(platform::Assets::root()) { platform::Assets::setRoot(root); }
        ~Root() { platform::Assets::setRoot(previous); }
        std::string previous;
    };

private:
    TempDir _dir;
};

}  // namespace testsupport
