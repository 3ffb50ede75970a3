#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/EnumNames.h"
#include "Core/Int2.h"
#include "Engine/Base/Color.h"

namespace Kelvaro::Core {

// One object of a JSON data asset and its path in the document. Each reader leaves an absent field
// untouched and throws FieldError, naming the field and its value, for one that is present but of
// the wrong kind or outside the bounds the game can run on.
class JsonObjectReader {
public:
    class FieldError : public std::runtime_error {
    public:
        FieldError(std::string field, const std::string& problem);
        // Dotted path of the field, such as "Shapes[2].Tier"; empty for the document itself.
        std::string Field;
    };

    JsonObjectReader(const nlohmann::json& object, std::string path);

    static constexpr int NoMin = std::numeric_limits<int>::min();
    static constexpr int NoMax = std::numeric_limits<int>::max();

    // Values outside [min, max] are errors too: bounds past which the game would fail.
    void Int(const char* key, int& target, int min = NoMin, int max = NoMax) const;
    // A value outside the range designers work within is taken as it is, with a note.
    void DesignerInt(const char* key, int& target, int min, int max = NoMax) const;
    void Bool(const char* key, bool& target) const;
    void String(const char* key, std::string& target) const;
    // "#RRGGBB" or "#RRGGBBAA".
    void Color(const char* key, Engine::Color& target) const;
    void IntList(const char* key, std::vector<int>& target, int min = NoMin, int max = NoMax) const;
    void StringList(const char* key, std::vector<std::string>& target) const;
    // A list of [x, y] pairs, each coordinate within [min, max].
    void Cells(const char* key, std::vector<Int2>& target, int min = NoMin, int max = NoMax) const;

    // What DesignerInt noted, for every reader of the document: "field is value, outside ...".
    const std::vector<std::string>& Notes() const { return *_notes; }


    // An enumeration written by name.
    template <typename TEnum, std::size_t N>
    void Enum(const char* key, const std::array<std::string_view, N>& names, TEnum& target) const
    {
        if (const nlohmann::json* value = Find(key)) {
            const std::string text = ToText(*value, FieldPath(key));
            const std::optional<TEnum> parsed = ParseEnum<TEnum>(names, text);
            if (!parsed) {
                throw FieldError(FieldPath(key), "has no value named \"" + text + "\"");
            }
            target = *parsed;
        }
    }

    // Each element of a list of objects is read by readElement from a reader of its own.
    template <typename TElement, typename TRead>
    void ObjectList(const char* key, std::vector<TElement>& target, TRead readElement) const
    {
        ReadList(key, target, [&](const nlohmann::json& item, const std::string& path) {
            return readElement(JsonObjectReader(item, path, _notes));
        });
    }

private:
    const nlohmann::json& _object;
    std::string _path;
    std::shared_ptr<std::vector<std::string>> _notes;

    JsonObjectReader(const nlohmann::json& object, std::string path, std::shared_ptr<std::vector<std::string>> notes);

    const nlohmann::json* Find(const char* key) const;
    std::string FieldPath(const std::string& key) const;

    // The whole list is replaced only once every element has been read.
    template <typename TElement, typename TConvert>
    void ReadList(const char* key, std::vector<TElement>& target, TConvert convert) const
    {
        const nlohmann::json* value = Find(key);
        if (!value) {
            return;
        }
        const std::string path = FieldPath(key);
        if (!value->is_array()) {
            throw FieldError(path, "must be a list, not " + Shown(*value));
        }
        std::vector<TElement> items;
        for (std::size_t index = 0; index < value->size(); ++index) {
            items.push_back(convert((*value)[index], path + "[" + std::to_string(index) + "]"));
        }
        target = std::move(items);
    }

    static int ToInt(const nlohmann::json& value, const std::string& path);
    static int ToIntWithin(const nlohmann::json& value, const std::string& path, int min, int max);
    static std::string ToText(const nlohmann::json& value, const std::string& path);
    static Engine::Color ToColor(const nlohmann::json& value, const std::string& path);
    static std::string RangeText(int min, int max);
    // The value as written, cut short when long.
    static std::string Shown(const nlohmann::json& value);
};

} // namespace Kelvaro::Core
