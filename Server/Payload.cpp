/*
 * Wraps a call's JSON object and checks each value's type as it is read, throwing InvalidArgument
 * on a mismatch. The readers look keys up through Find, and RequireInteger adds presence and range
 * checks to OptionalInteger.
 */
#include "Server/Payload.h"

#include "Server/ApiError.h"

namespace Server {

// Parentheses, not braces: nlohmann can take a braced value as a one-element array.
Payload::Payload(const nlohmann::json& data) : _data(data.is_null() ? nlohmann::json::object() : data)
{
    if (!_data.is_object()) {
        throw ApiError::InvalidArgument("the call's data must be an object");
    }
}

std::string Payload::RequireString(const std::string& key) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr || !value->is_string()) {
        throw ApiError::InvalidArgument("\"" + key + "\" must be a string");
    }
    return value->get<std::string>();
}

std::int64_t Payload::RequireInteger(const std::string& key, std::int64_t minimum, std::int64_t maximum) const
{
    const std::optional<std::int64_t> value = OptionalInteger(key);
    if (!value) {
        throw ApiError::InvalidArgument("\"" + key + "\" must be an integer");
    }
    if (*value < minimum || *value > maximum) {
        throw ApiError::InvalidArgument("\"" + key + "\" must be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return *value;
}

std::optional<std::int64_t> Payload::OptionalInteger(const std::string& key) const
{
    const nlohmann::json* value = Find(key);
    // An explicit null counts as absent, so RequireInteger refuses it too.
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // Comes before the signed read, where 9223372036854775808 would wrap to a negative number.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        throw ApiError::InvalidArgument("\"" + key + "\" is out of range");
    }
    // A number written as 5.0 is a float to the parser and is refused.
    if (!value->is_number_integer()) {
        throw ApiError::InvalidArgument("\"" + key + "\" must be an integer");
    }
    return value->get<std::int64_t>();
}

bool Payload::OptionalBool(const std::string& key, bool fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw ApiError::InvalidArgument("\"" + key + "\" must be true or false");
    }
    return value->get<bool>();
}

const nlohmann::json* Payload::Find(const std::string& key) const
{
    const auto found = _data.find(key);
    // The pointer leads into _data, so it is good only while this Payload lives.
    return found == _data.end() ? nullptr : &*found;
}

} // namespace Server
