#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The project's one string hash for values that must not change between runs, builds or machines (unlike
// std::hash): 32-bit FNV-1a over the text's bytes (UTF-8 as stored), offset basis 2166136261, prime
// 16777619, read as a signed 32-bit value. Case-sensitive; "" hashes to the basis.
class StableHash {
public:
    static constexpr std::uint32_t Unsigned(std::string_view text)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : text) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    static constexpr std::int32_t Of(std::string_view text) { return static_cast<std::int32_t>(Unsigned(text)); }
};

} // namespace Engine
