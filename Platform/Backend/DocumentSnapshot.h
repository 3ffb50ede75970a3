#pragma once

#include "Platform/Backend/FieldValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Backend {

// A document as read: whether it exists, and its fields. The typed reads are lenient about
// absence (none) and strict about type: a stored value of another type throws a DocumentError,
// which fails the read of the record that maps it.
class DocumentSnapshot {
public:
    DocumentSnapshot(std::string id, bool exists, DocumentFields fields);

    const std::string& Id() const { return _id; }
    bool Exists() const { return _exists; }
    const DocumentFields& Fields() const { return _fields; }
    bool Has(const std::string& field) const;

    std::optional<std::string> GetString(const std::string& field) const;
    std::optional<bool> GetBool(const std::string& field) const;
    // 32-bit fields: a stored integer outside that range is a type error too.
    std::optional<std::int32_t> GetInt32(const std::string& field) const;
    std::optional<std::int64_t> GetInt64(const std::string& field) const;
    std::optional<Timestamp> GetTimestamp(const std::string& field) const;

private:
    const FieldValue* Find(const std::string& field) const;
    template <class T>
    std::optional<T> Get(const std::string& field, const char* typeName) const;

    std::string _id;
    bool _exists;
    DocumentFields _fields;
};

} // namespace Platform::Backend
