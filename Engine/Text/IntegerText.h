#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Engine {

// Whole texts read as integers.
class IntegerText {
public:
    // The decimal integer that is the whole text (a leading '-' for signed types; no '+', no white
    // space); none for an empty text, anything else, or a value outside the type.
    template <class Integer>
    static std::optional<Integer> Parse(std::string_view text)
    {
        Integer value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return value;
    }
};

} // namespace Engine
