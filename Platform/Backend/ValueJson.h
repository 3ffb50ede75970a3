#pragma once

#include "Platform/Backend/Value.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

// Values to and from the wire's JSON, keeping the order of map keys. Inside the client layer only.
class ValueJson {
public:
    static nlohmann::ordered_json ToJson(const Value& value);
    static Value FromJson(const nlohmann::ordered_json& json);
};

} // namespace Platform::Backend
