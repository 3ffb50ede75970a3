#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

// A call's string-keyed payload, read with its types checked: a value of the wrong type is
// INVALID_ARGUMENT naming the key, so nothing half-read reaches the store.
class Payload {
public:
    // Throws INVALID_ARGUMENT unless the data is an object (null reads as the empty payload).
    explicit Payload(const nlohmann::json& data);

    std::string RequireString(const std::string& key) const;
    std::int64_t RequireInteger(const std::string& key, std::int64_t minimum, std::int64_t maximum) const;
    std::optional<std::int64_t> OptionalInteger(const std::string& key) const;
    bool OptionalBool(const std::string& key, bool fallback) const;

private:
    const nlohmann::json* Find(const std::string& key) const;

    nlohmann::json _data;
};

} // namespace Server
