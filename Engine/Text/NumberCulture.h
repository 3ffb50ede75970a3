#pragma once

#include <string>

namespace Engine {

// The separators a culture writes numbers with.
struct NumberCulture {
    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";

    static NumberCulture Invariant() { return {}; }
};

} // namespace Engine
