/*
 * Reads typed fields of one JSON object into variables that already hold their defaults. A field
 * method looks up its key with Find and leaves the target alone when the key is missing; a value
 * of the wrong kind or range throws a FieldError that carries the field's path. DesignerInt is the
 * lenient one: it stores a number outside its range and adds a note for the owner of the reader to
 * collect. Single values are checked before they are assigned, so a bad one leaves its target
 * unchanged.
 */
#include "Core/JsonObjectReader.h"

#include <cstdint>
#include <limits>

namespace Kelvaro::Core {

using nlohmann::json;

JsonObjectReader::FieldError::FieldError(std::string field, const std::string& problem)
    : std::runtime_error(problem), Field(std::move(field))
{
}

// Starts a fresh note list; the overload below takes an existing one, so several readers can
// gather their notes in one place.
JsonObjectReader::JsonObjectReader(const json& object, std::string path)
    : JsonObjectReader(object, std::move(path), std::make_shared<std::vector<std::string>>())
{
}

JsonObjectReader::JsonObjectReader(const json& object, std::string path, std::shared_ptr<std::vector<std::string>> notes)
    : _object(object), _path(std::move(path)), _notes(std::move(notes))
{
    // A lookup by key in a value that is no object finds nothing, so without this test an array
    // would pass as an object with every field absent.
    if (!_object.is_object()) {
        throw FieldError(_path, "must be an object, not " + Shown(_object));
    }
}

const json* JsonObjectReader::Find(const char* key) const
{
    auto found = _object.find(key);
    // A key whose value is JSON null is found, so it is refused as the wrong kind and does not
    // count as absent.
    return found == _object.end() ? nullptr : &*found;
}

std::string JsonObjectReader::FieldPath(const std::string& key) const
{
    // Under the path "a" the key "Id" gives "a.Id"; at the top level it is just "Id", without a
    // leading dot.
    return _path.empty() ? key : _path + "." + key;
}

void JsonObjectReader::Int(const char* key, int& target, int min, int max) const
{
    if (const json* value = Find(key)) {
        target = ToIntWithin(*value, FieldPath(key), min, max);
    }
}

void JsonObjectReader::DesignerInt(const char* key, int& target, int min, int max) const
{
    if (const json* value = Find(key)) {
        // A wrong kind or a number beyond 32 bits still throws here; only the designer range is
        // advisory.
        const int number = ToInt(*value, FieldPath(key));
        if (number < min || number > max) {
            _notes->push_back(FieldPath(key) + " is " + std::to_string(number) + ", outside the designer range (" +
                              RangeText(min, max) + "); taken as it is");
        }
        target = number;
    }
}

void JsonObjectReader::Bool(const char* key, bool& target) const
{
    if (const json* value = Find(key)) {
        // Nothing is converted: 0, 1 and "true" are refused.
        if (!value->is_boolean()) {
            throw FieldError(FieldPath(key), "must be true or false, not " + Shown(*value));
        }
        target = value->get<bool>();
    }
}

void JsonObjectReader::String(const char* key, std::string& target) const
{
    if (const json* value = Find(key)) {
        target = ToText(*value, FieldPath(key));
    }
}

void JsonObjectReader::Color(const char* key, Engine::Color& target) const
{
    if (const json* value = Find(key)) {
        target = ToColor(*value, FieldPath(key));
    }
}

void JsonObjectReader::IntList(const char* key, std::vector<int>& target, int min, int max) const
{
    ReadList(key, target, [&](const json& value, const std::string& path) { return ToIntWithin(value, path, min, max); });
}

void JsonObjectReader::StringList(const char* key, std::vector<std::string>& target) const
{
    ReadList(key, target, ToText);
}

void JsonObjectReader::Cells(const char* key, std::vector<Int2>& target, int min, int max) const
{
    ReadList(key, target, [&](const json& value, const std::string& path) {
        if (!value.is_array() || value.size() != 2) {
            throw FieldError(path, "must be a pair [x, y], not " + Shown(value));
        }
        // Both coordinates obey the same range, and an error names the one at fault by its index.
        return Int2{ToIntWithin(value[0], path + "[0]", min, max), ToIntWithin(value[1], path + "[1]", min, max)};
    });
}

int JsonObjectReader::ToIntWithin(const json& value, const std::string& path, int min, int max)
{
    const int number = ToInt(value, path);
    if (number < min || number > max) {
        throw FieldError(path, "must be " + RangeText(min, max) + ", not " + std::to_string(number));
    }
    return number;
}

std::string JsonObjectReader::RangeText(int min, int max)
{
    // NoMax means no upper limit, so the text leaves the maximum out.
    if (max == NoMax) {
        return "at least " + std::to_string(min);
    }
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string JsonObjectReader::Shown(const json& value)
{
    constexpr std::size_t Longest = 40;
    // The replace handler matters: by default, dump throws its own exception on invalid UTF-8,
    // which would take the place of the FieldError being built.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    return text.size() <= Longest ? text : text.substr(0, Longest) + "...";
}

int JsonObjectReader::ToInt(const json& value, const std::string& path)
{
    // A number written as 2.0 is stored as floating point, so it is refused although its value is
    // whole.
    if (!value.is_number_integer()) {
        throw FieldError(path, "must be a whole number, not " + Shown(value));
    }
    // Each number is tested in the 64-bit type it is stored in, because a huge unsigned value read
    // as signed could turn negative and seem to fit. 2147483648 fails the first branch and
    // -2147483649 the second.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        throw FieldError(path, "is outside the 32-bit range: " + Shown(value));
    }
    return value.get<int>();
}

std::string JsonObjectReader::ToText(const json& value, const std::string& path)
{
    if (!value.is_string()) {
        throw FieldError(path, "must be a string, not " + Shown(value));
    }
    return value.get<std::string>();
}

Engine::Color JsonObjectReader::ToColor(const json& value, const std::string& path)
{
    // A value that is no string becomes empty text, which fails the length test and shares its
    // message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // Checking every digit here keeps stoi from throwing or from accepting a sign or a space.
    const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) {
        throw FieldError(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " + Shown(value));
    }
    auto byteAt = [&](std::size_t index) {
        // Index 1 takes characters 3 and 4: in "#FF8000" they are "80", which is 128.
        return static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16));
    };
    // Without alpha digits the colour is fully opaque.
    return Engine::Color::FromBytes(byteAt(0), byteAt(1), byteAt(2), text.size() == 9 ? byteAt(3) : 255);
}

} // namespace Kelvaro::Core
