#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace TestSupport {

// Names a case of a parameterised suite after its printed value (the PrintTo of its type), led by its
// index and kept to letters, digits and underscores, so the names read and stay the same from build
// to build.
struct ReadableParamName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        std::string name = std::to_string(info.index) + "_";
        for (const char c : ::testing::PrintToString(info.param)) {
            const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
            if (word) {
                name += c;
            } else if (name.back() != '_') {
                name += '_';
            }
        }
        while (name.back() == '_') {
            name.pop_back();
        }
        return name;
    }
};

} // namespace TestSupport
