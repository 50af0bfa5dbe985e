#pragma once
// Reads one key array of a timeline: a key array whose first key starts at a whole second or
// later (or earlier than -1 s) gets a setup key in front of it.
#include <cmath>
#include <string>
#include <vector>

#include "framework/spine/animation/SpineJson.h"

namespace qw::spinetimeline {

template <class Key, class OnKey>
void read(const SpineJsonValue& keys, const std::string& where, std::vector<Key>& out, OnKey onFileKey) {
    if (keys.empty()) SpineJson::fail(where, "no keys");
    const SpineJsonValue& first = keys[0];
    SpineJson::requireObject(first, where + "[0]");
    if (SpineJson::present(first, "time") && std::trunc(SpineJson::number(first, "time", 0, where + "[0]")) != 0) {
        out.emplace_back(nullptr, where);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out.emplace_back(&keys[i], where + "[" + std::to_string(i) + "]");
        onFileKey(out.back());
    }
}

}  // namespace qw::spinetimeline
