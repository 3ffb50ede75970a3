/*
 * Looks up, converts and prints dynamic values. The integer conversions funnel through ToInt64,
 * which picks a rule by the stored type and throws a ConversionError where none fits; ToInt32 then
 * narrows its result. Lookups do not throw for a missing key or a value that is no map. ToText
 * walks nested lists and maps recursively through WriteText.
 */
#include "Platform/Backend/Value.h"

#include "Platform/Backend/BackendError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace Platform::Backend {

namespace {

BackendError ConversionError(const std::string& what)
{
    return BackendError("ConversionError", "cannot convert " + what + " to an integer");
}

std::int64_t ParseDecimal(const std::string& text)
{
    // Surrounding blanks are ignored, so " +42 " gives 42; text of blanks alone is refused.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) {
        throw ConversionError("the text '" + text + "'");
    }
    std::string_view digits(text.data() + first, last - first + 1);
    // One sign at most: from_chars reads a minus itself, so a plus may not come before one.
    const bool plus = digits.front() == '+';
    if (plus) {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12.5" stops at the point and is refused, and so is "+-5".
    // The empty test comes before front(), which needs at least one character.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || (plus && digits.front() == '-')) {
        throw ConversionError("the text '" + text + "'");
    }
    return value;
}

std::int64_t RoundHalfToEven(double value)
{
    // 2^63 as a double; anything at or beyond either end does not fit.
    constexpr double Limit = 9223372036854775808.0;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Must precede the cast, which is undefined for values that do not fit. The lower bound itself
    // is allowed because -2^63 is a valid int64, while 2^63 is one too many; NaN and infinities
    // fail the finite test.
    if (!std::isfinite(rounded) || rounded >= Limit || rounded < -Limit) {
        throw ConversionError("the number " + std::to_string(value));
    }
    return static_cast<std::int64_t>(rounded);
}

void WriteText(std::ostringstream& out, const Value& value)
{
    if (value.IsNull()) {
        out << "null";
    } else if (value.IsBool()) {
        out << (value.AsBool() ? "true" : "false");
    } else if (value.IsInteger()) {
        out << value.AsInteger();
    } else if (value.IsFloat()) {
        // Uses the stream's default six significant digits, so 1234567.0 prints as 1.23457e+06.
        out << value.AsFloat();
    } else if (value.IsString()) {
        out << '"' << value.AsString() << '"';
    } else if (value.IsList()) {
        out << '[';
        // Empty for the first item and a comma afterwards, so no comma trails.
        const char* separator = "";
        for (const Value& item : value.AsList()) {
            out << separator;
            WriteText(out, item);
            separator = ",";
        }
        out << ']';
    } else {
        out << '{';
        const char* separator = "";
        for (const auto& [key, item] : value.AsMap()) {
            out << separator << '"' << key << "\":";
            WriteText(out, item);
            separator = ",";
        }
        out << '}';
    }
}

} // namespace

// Returns the first match, or nullptr for a missing key or a value that is no map. A key that
// holds null still gives a pointer, which points into this value and must not outlive it.
const Value* Value::Find(const std::string& key) const
{
    if (!IsMap()) {
        return nullptr;
    }
    for (const auto& [name, value] : AsMap()) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

bool Value::IsTrueAt(const std::string& key) const
{
    const Value* value = Find(key);
    // No conversion here: the integer 1 or the text "true" does not count as true.
    return value != nullptr && value->IsBool() && value->AsBool();
}

std::int64_t Value::ToInt64() const
{
    // Null converts to 0, so a caller that must tell null from zero has to test IsNull first.
    if (IsNull()) {
        return 0;
    }
    if (IsInteger()) {
        return AsInteger();
    }
    if (IsBool()) {
        return AsBool() ? 1 : 0;
    }
    if (IsFloat()) {
        // The rounding mode is the default to-nearest-even one; nothing in the game changes it.
        return RoundHalfToEven(AsFloat());
    }
    if (IsString()) {
        return ParseDecimal(AsString());
    }
    throw ConversionError(IsList() ? "a list" : "a map");
}

std::int32_t Value::ToInt32() const
{
    const std::int64_t wide = ToInt64();
    // Checked on the wide value: 2147483648 throws instead of wrapping.
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        throw ConversionError("the value " + std::to_string(wide) + " (out of the 32-bit range)");
    }
    return static_cast<std::int32_t>(wide);
}

std::string Value::ToText() const
{
    std::ostringstream out;
    WriteText(out, *this);
    return out.str();
}

} // namespace Platform::Backend
