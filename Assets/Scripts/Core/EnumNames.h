#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Kelvaro::Core {

// Enumerations whose values run from 0 without gaps keep their names in a table indexed by value.
template <typename TEnum, std::size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, TEnum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

template <typename TEnum, std::size_t N>
constexpr std::optional<TEnum> ParseEnum(const std::array<std::string_view, N>& names, std::string_view text)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (names[index] == text) {
            return static_cast<TEnum>(index);
        }
    }
    return std::nullopt;
}

} // namespace Kelvaro::Core
