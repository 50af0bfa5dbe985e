#pragma once
// Small helpers shared by the skeleton tests.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/PositionInfo.h"
#include "framework/spine/display/ISpineAttachmentView.h"
#include "framework/spine/skeleton/Attachment.h"

namespace spinetest {

// A view that records what the skeleton tells it.
struct RecordingView : qw::ISpineAttachmentView {
    struct Log {
        std::vector<std::string> images;
        int destroyed = 0;
        int updates = 0;
    };
    RecordingView(const std::string& image, std::shared_ptr<Log> log_) : log(std::move(log_)) { log->images.push_back(image); }
    void updatePosition() override { ++log->updates; }
    void setGlobal(qw::PositionInfo& g) override { global = &g; }
    void setImage(const std::string& image) override { log->images.push_back(image); }
    void destroy() override { ++log->destroyed; }
    void setHidden(bool h) override { hidden = h; }

    std::shared_ptr<Log> log;
    qw::PositionInfo* global = nullptr;
    bool hidden = false;
};

// A factory whose views are listed in the order they were made.
struct RecordingFactory {
    std::vector<std::shared_ptr<RecordingView::Log>> logs;
    std::vector<RecordingView*> views;
    qw::SpineViewFactory factory() {
        return [this](const std::string& image) {
            logs.push_back(std::make_shared<RecordingView::Log>());
            auto view = std::make_unique<RecordingView>(image, logs.back());
            views.push_back(view.get());
            return view;
        };
    }
};

// A skeleton file whose bones hang one from the next: b0 at the top, each bone 1 along its
// parent's x. Listed parents first, or children first when reversed.
inline std::string boneChain(std::size_t count, bool reversed = false) {
    std::vector<std::string> bones;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string parent = i == 0 ? "" : R"(,"parent":"b)" + std::to_string(i - 1) + '"';
        bones.push_back(R"({"name":"b)" + std::to_string(i) + '"' + parent + R"(,"x":1})");
    }
    if (reversed) std::reverse(bones.begin(), bones.end());
    std::string text = R"({"slots":[{"name":"tip","bone":"b)" + std::to_string(count - 1) + R"("}],"bones":[)";
    for (std::size_t i = 0; i < bones.size(); ++i) text += (i == 0 ? "" : ",") + bones[i];
    return text + "]}";
}

}  // namespace spinetest
