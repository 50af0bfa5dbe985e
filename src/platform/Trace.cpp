/*
 * Sends each line whole either to the installed sink or to standard output, under one mutex that
 * also guards replacing the sink.
 */
#include "platform/Trace.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
std::mutex& traceMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void trace(const std::string& line) {
    std::lock_guard<std::mutex> lock(traceMutex());
    if (sink()) {
        // Runs with the lock held, so a sink must not call trace or setTraceSink itself.
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Taken as unsigned so that bytes from 0x80 up, as in UTF-8, pass unchanged.
    for (unsigned char c : text) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

void setTraceSink(std::function<void(const std::string&)> s) {
    std::lock_guard<std::mutex> lock(traceMutex());
    sink() = std::move(s);
}

}  // namespace platform
