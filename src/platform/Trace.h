#pragma once
#include <functional>
#include <string>

namespace platform {

// Writes one diagnostic line to standard output (or to the sink a test installed).
void trace(const std::string& line);

// Text from outside the game's own files (saved values, device names) with every control
// character replaced by "?", so it cannot break or forge a trace line.
std::string printable(const std::string& text);

// Tests capture trace lines with this; an empty function restores standard output.
void setTraceSink(std::function<void(const std::string&)> sink);

}  // namespace platform
