#pragma once
#include <functional>
#include <string>

namespace platform {

// Writes one diagnostic line to standard output (or to the sink a test installed).
void trace(const std::string& line);

// Tests capture trace lines with this; an empty function restores standard output.
void setTraceSink(std::function<void(const std::string&)> sink);

}  // namespace platform
