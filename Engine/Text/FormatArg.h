#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One argument of a composite format: a whole number of any width, a floating value, a boolean
// or a text.
class FormatArg {
public:
    // Whole numbers keep their sign apart from their magnitude, so every 64-bit value fits.
    struct Integer {
        bool Negative;
        std::uint64_t Magnitude;
    };
    using Value = std::variant<Integer, double, float, bool, std::string>;

    template <std::integral Number>
        requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
    FormatArg(Number number) : _value(ToInteger(number))
    {
    }
    FormatArg(double number) : _value(number) {}
    FormatArg(float number) : _value(number) {}
    FormatArg(bool flag) : _value(flag) {}
    FormatArg(char character) : _value(std::string(1, character)) {}
    FormatArg(const char* text) : _value(std::string(text != nullptr ? text : "")) {}
    FormatArg(std::string_view text) : _value(std::string(text)) {}
    FormatArg(std::string text) : _value(std::move(text)) {}

    const Value& Get() const { return _value; }

private:
    template <class Number>
    static Integer ToInteger(Number number)
    {
        if constexpr (std::signed_integral<Number>) {
            // Negating in unsigned arithmetic keeps the smallest value of the type exact.
            const bool negative = number < 0;
            return {negative, negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number)};
        } else {
            return {false, static_cast<std::uint64_t>(number)};
        }
    }

    Value _value;
};

} // namespace Engine
