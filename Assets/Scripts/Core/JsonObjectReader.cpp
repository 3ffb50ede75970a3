#include "Core/JsonObjectReader.h"

#include <cstdint>
#include <limits>

namespace Kelvaro::Core {

using nlohmann::json;

JsonObjectReader::FieldError::FieldError(std::string field, const std::string& problem)
    : std::runtime_error(problem), Field(std::move(field))
{
}

JsonObjectReader::JsonObjectReader(const json& object, std::string path) : _object(object), _path(std::move(path))
{
    if (!_object.is_object()) {
        throw FieldError(_path, "must be an object");
    }
}

const json* JsonObjectReader::Find(const char* key) const
{
    auto found = _object.find(key);
    return found == _object.end() ? nullptr : &*found;
}

std::string JsonObjectReader::FieldPath(const std::string& key) const
{
    return _path.empty() ? key : _path + "." + key;
}

void JsonObjectReader::Int(const char* key, int& target, int min, int max) const
{
    if (const json* value = Find(key)) {
        const int number = ToInt(*value, FieldPath(key));
        if (number < min || number > max) {
            const std::string range = max == std::numeric_limits<int>::max()
                                          ? "at least " + std::to_string(min)
                                          : "from " + std::to_string(min) + " to " + std::to_string(max);
            throw FieldError(FieldPath(key), "must be " + range + ", not " + std::to_string(number));
        }
        target = number;
    }
}

void JsonObjectReader::Bool(const char* key, bool& target) const
{
    if (const json* value = Find(key)) {
        if (!value->is_boolean()) {
            throw FieldError(FieldPath(key), "must be true or false");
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

void JsonObjectReader::IntList(const char* key, std::vector<int>& target) const
{
    ReadList(key, target, ToInt);
}

void JsonObjectReader::StringList(const char* key, std::vector<std::string>& target) const
{
    ReadList(key, target, ToText);
}

void JsonObjectReader::Cells(const char* key, std::vector<Int2>& target) const
{
    ReadList(key, target, ToInt2);
}

int JsonObjectReader::ToInt(const json& value, const std::string& path)
{
    if (!value.is_number_integer()) {
        throw FieldError(path, "must be a whole number");
    }
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        throw FieldError(path, "is outside the 32-bit range");
    }
    return value.get<int>();
}

std::string JsonObjectReader::ToText(const json& value, const std::string& path)
{
    if (!value.is_string()) {
        throw FieldError(path, "must be a string");
    }
    return value.get<std::string>();
}

Int2 JsonObjectReader::ToInt2(const json& value, const std::string& path)
{
    if (!value.is_array() || value.size() != 2) {
        throw FieldError(path, "must be a pair [x, y]");
    }
    return {ToInt(value[0], path + "[0]"), ToInt(value[1], path + "[1]")};
}

Engine::Color JsonObjectReader::ToColor(const json& value, const std::string& path)
{
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) {
        throw FieldError(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    auto byteAt = [&](std::size_t index) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16));
    };
    return Engine::Color::FromBytes(byteAt(0), byteAt(1), byteAt(2), text.size() == 9 ? byteAt(3) : 255);
}

} // namespace Kelvaro::Core
