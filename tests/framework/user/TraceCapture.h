/*
 * Installs a trace sink that captures this object's address, so copying is barred and the
 * destructor swaps in an empty sink.
 */
#pragma once
// Collects the trace lines written while it lives.
#include <string>
#include <vector>

#include "platform/Trace.h"

struct TraceCapture {
    std::vector<std::string> lines;
    TraceCapture() {
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { platform::setTraceSink({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
};
