#pragma once

#include "Platform/Backend/Timestamp.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Backend {

// One stored field of a document: text, boolean, integer or timestamp.
using FieldValue = std::variant<std::string, bool, std::int64_t, Timestamp>;
// A document's fields in the order they were given.
using DocumentFields = std::vector<std::pair<std::string, FieldValue>>;

} // namespace Platform::Backend
