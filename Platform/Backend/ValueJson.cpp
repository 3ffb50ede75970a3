/*
 * Converts payload and reply values to JSON and back by walking them recursively, one call for
 * each nested item. ToJson tests the kinds one after another and FromJson switches on the JSON
 * type. Neither keeps state, and lists and maps keep their order in both directions.
 */
#include "Platform/Backend/ValueJson.h"

namespace Platform::Backend {

nlohmann::ordered_json ValueJson::ToJson(const Value& value)
{
    if (value.IsBool()) {
        return value.AsBool();
    }
    if (value.IsInteger()) {
        return value.AsInteger();
    }
    if (value.IsFloat()) {
        return value.AsFloat();
    }
    if (value.IsString()) {
        return value.AsString();
    }
    if (value.IsList()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Value& item : value.AsList()) {
            list.push_back(ToJson(item));
        }
        return list;
    }
    if (value.IsMap()) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const auto& [key, item] : value.AsMap()) {
            // Assigning by key means that a key held twice in the map is written once: it keeps
            // its first place and takes the last value.
            map[key] = ToJson(item);
        }
        return map;
    }
    return nullptr;
}

Value ValueJson::FromJson(const nlohmann::ordered_json& json)
{
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::boolean: return json.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer: return json.get<std::int64_t>();
    // The JSON parser stores whole numbers without a minus sign as unsigned, so a plain 5 comes
    // through here and becomes the integer 5. From 9223372036854775808 upwards a value no longer
    // fits the signed integer and becomes a floating value, which may round it.
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto unsignedValue = json.get<std::uint64_t>();
        return unsignedValue <= static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<std::int64_t>(unsignedValue))
                                                                     : Value(static_cast<double>(unsignedValue));
    }
    case nlohmann::ordered_json::value_t::number_float: return json.get<double>();
    case nlohmann::ordered_json::value_t::string: return json.get<std::string>();
    case nlohmann::ordered_json::value_t::array: {
        Value::List list;
        for (const auto& item : json) {
            list.push_back(FromJson(item));
        }
        return list;
    }
    case nlohmann::ordered_json::value_t::object: {
        Value::Map map;
        for (const auto& [key, item] : json.items()) {
            map.emplace_back(key, FromJson(item));
        }
        return map;
    }
    // JSON null ends here and gives none.
    default: return {};
    }
}

} // namespace Platform::Backend
