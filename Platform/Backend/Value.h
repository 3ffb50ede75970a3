#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Backend {

// A payload or reply value of a callable function: none, a boolean, an integer, a floating value,
// a text, a list, or a map with text keys (kept in the order its keys were added).
class Value {
public:
    using List = std::vector<Value>;
    using Map = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : _data(value) {}
    Value(int value) : _data(static_cast<std::int64_t>(value)) {}
    Value(std::int64_t value) : _data(value) {}
    Value(double value) : _data(value) {}
    Value(std::string value) : _data(std::move(value)) {}
    Value(const char* value) : _data(std::string(value)) {}
    Value(List value) : _data(std::move(value)) {}
    Value(Map value) : _data(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    bool IsBool() const { return std::holds_alternative<bool>(_data); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_data); }
    bool IsFloat() const { return std::holds_alternative<double>(_data); }
    bool IsString() const { return std::holds_alternative<std::string>(_data); }
    bool IsList() const { return std::holds_alternative<List>(_data); }
    bool IsMap() const { return std::holds_alternative<Map>(_data); }

    // Each only for a value of that kind (checked: a wrong kind throws std::bad_variant_access).
    bool AsBool() const { return std::get<bool>(_data); }
    std::int64_t AsInteger() const { return std::get<std::int64_t>(_data); }
    double AsFloat() const { return std::get<double>(_data); }
    const std::string& AsString() const { return std::get<std::string>(_data); }
    const List& AsList() const { return std::get<List>(_data); }
    const Map& AsMap() const { return std::get<Map>(_data); }

    // The value under a key of a map; none when this is no map or lacks the key.
    const Value* Find(const std::string& key) const;
    // True only for a map whose key holds the boolean true.
    bool IsTrueAt(const std::string& key) const;

    // The integer conversion of reply values: none gives 0, integers themselves, floating values
    // the nearest integer (halves to even), booleans 1 or 0, decimal text parsed (blanks around
    // and one sign allowed). Anything else, or a result out of range, throws a ConversionError.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;

    // A compact JSON-like text for log lines.
    std::string ToText() const;

    friend bool operator==(const Value& left, const Value& right) { return left._data == right._data; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> _data;
};

} // namespace Platform::Backend
