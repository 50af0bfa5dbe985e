/*
 * Compares two strings for sorting without regard to ASCII case, deciding at the first byte that
 * differs after folding and otherwise by length.
 */
#include "framework/utils/QWArraySort.h"

#include <algorithm>

namespace qw {

namespace {
unsigned char lowerAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

int QWArraySort::strings(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = lowerAscii(a[i]), cb = lowerAscii(b[i]);
        // "Zoo" comes after "apple", since z is above a once folded; "ab" and "ABC" agree here and
        // are settled by length below.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace qw
