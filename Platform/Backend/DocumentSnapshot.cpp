/*
 * Holds the fields of one read in memory and answers typed lookups on them. The typed getters go
 * through Get, which uses Find and then checks the stored alternative, so an absent field gives
 * nullopt and a wrong type throws. GetInt32 adds a range check on top of GetInt64, because
 * integers are stored as 64 bits.
 */
#include "Platform/Backend/DocumentSnapshot.h"

#include "Platform/Backend/BackendError.h"

#include <limits>

namespace Platform::Backend {

DocumentSnapshot::DocumentSnapshot(std::string id, bool exists, DocumentFields fields)
    : _id(std::move(id)), _exists(exists), _fields(std::move(fields))
{
}

bool DocumentSnapshot::Has(const std::string& field) const { return Find(field) != nullptr; }

// Scans in stored order and returns the first match. The pointer aims into _fields, so it is valid
// only while this snapshot lives unchanged.
const FieldValue* DocumentSnapshot::Find(const std::string& field) const
{
    for (const auto& [name, value] : _fields) {
        if (name == field) {
            return &value;
        }
    }
    return nullptr;
}

template <class T>
std::optional<T> DocumentSnapshot::Get(const std::string& field, const char* typeName) const
{
    const FieldValue* value = Find(field);
    if (value == nullptr) {
        return std::nullopt;
    }
    // No conversion is tried: the text "5" read as an integer throws.
    if (const T* typed = std::get_if<T>(value)) {
        return *typed;
    }
    throw BackendError("DocumentError", "the field " + field + " of " + _id + " is not " + typeName);
}

std::optional<std::string> DocumentSnapshot::GetString(const std::string& field) const { return Get<std::string>(field, "a string"); }
std::optional<bool> DocumentSnapshot::GetBool(const std::string& field) const { return Get<bool>(field, "a boolean"); }
std::optional<std::int64_t> DocumentSnapshot::GetInt64(const std::string& field) const { return Get<std::int64_t>(field, "an integer"); }
std::optional<Timestamp> DocumentSnapshot::GetTimestamp(const std::string& field) const { return Get<Timestamp>(field, "a timestamp"); }

std::optional<std::int32_t> DocumentSnapshot::GetInt32(const std::string& field) const
{
    const std::optional<std::int64_t> wide = GetInt64(field);
    // Checked before the narrowing cast: 2147483647 passes, 2147483648 throws instead of wrapping
    // to a negative number.
    if (wide && (*wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())) {
        throw BackendError("DocumentError", "the field " + field + " of " + _id + " does not fit 32 bits");
    }
    return wide ? std::optional<std::int32_t>(static_cast<std::int32_t>(*wide)) : std::nullopt;
}

} // namespace Platform::Backend
