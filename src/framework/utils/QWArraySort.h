#pragma once
#include <string>

namespace qw {

// Orderings used when sorting names.
class QWArraySort {
public:
    // Compares a and b with ASCII letters folded to lower case, byte by byte as unsigned values;
    // a string that ends first sorts first. -1 when a comes first, 1 when b does, 0 when equal.
    static int strings(const std::string& a, const std::string& b);
};

}  // namespace qw
