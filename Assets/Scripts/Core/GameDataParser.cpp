#include "Core/GameDataParser.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Core/EnumNames.h"
#include "Core/GoalType.h"
#include "Core/PowerType.h"
#include "Core/Tier.h"
#include "Engine/Log.h"

namespace Kelvaro::Core {

namespace {

using nlohmann::json;

// A field that is present but cannot be read; carries the field's path (empty for the document itself).
class FieldError : public std::runtime_error {
public:
    FieldError(const std::string& field, const std::string& problem) : std::runtime_error(problem), Field(field) {}
    std::string Field;
};

// One JSON object and its path in the document, with readers that leave absent fields untouched.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path) : _object(object), _path(std::move(path))
    {
        if (!_object.is_object()) {
            throw FieldError(_path, "must be an object");
        }
    }

    void Int(const char* key, int& target) const
    {
        if (const json* value = Find(key)) {
            target = ToInt(*value, FieldPath(key));
        }
    }

    void Bool(const char* key, bool& target) const
    {
        if (const json* value = Find(key)) {
            if (!value->is_boolean()) {
                throw FieldError(FieldPath(key), "must be true or false");
            }
            target = value->get<bool>();
        }
    }

    void String(const char* key, std::string& target) const
    {
        if (const json* value = Find(key)) {
            target = ToText(*value, FieldPath(key));
        }
    }

    template <typename TEnum, std::size_t N>
    void Enum(const char* key, const std::array<std::string_view, N>& names, TEnum& target) const
    {
        if (const json* value = Find(key)) {
            const std::string text = ToText(*value, FieldPath(key));
            const std::optional<TEnum> parsed = ParseEnum<TEnum>(names, text);
            if (!parsed) {
                throw FieldError(FieldPath(key), "has no value named \"" + text + "\"");
            }
            target = *parsed;
        }
    }

    void Color(const char* key, Engine::Color& target) const
    {
        if (const json* value = Find(key)) {
            target = ToColor(*value, FieldPath(key));
        }
    }

    void IntList(const char* key, std::vector<int>& target) const
    {
        ForEachInList(key, [&](const json& item, const std::string& path) { return ToInt(item, path); }, target);
    }

    void Cells(const char* key, std::vector<Int2>& target) const
    {
        ForEachInList(key, [](const json& item, const std::string& path) { return ToInt2(item, path); }, target);
    }

    // Each element of an object list is read by readElement from its own reader.
    template <typename TElement, typename TRead>
    void ObjectList(const char* key, std::vector<TElement>& target, TRead readElement) const
    {
        ForEachInList(key, [&](const json& item, const std::string& path) { return readElement(ObjectReader(item, path)); },
                      target);
    }

private:
    const json& _object;
    std::string _path;

    const json* Find(const char* key) const
    {
        auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }

    std::string FieldPath(const std::string& key) const
    {
        return _path.empty() ? key : _path + "." + key;
    }

    template <typename TElement, typename TConvert>
    void ForEachInList(const char* key, TConvert convert, std::vector<TElement>& target) const
    {
        const json* value = Find(key);
        if (!value) {
            return;
        }
        const std::string path = FieldPath(key);
        if (!value->is_array()) {
            throw FieldError(path, "must be a list");
        }
        std::vector<TElement> items;
        for (std::size_t index = 0; index < value->size(); ++index) {
            items.push_back(convert((*value)[index], path + "[" + std::to_string(index) + "]"));
        }
        target = std::move(items);
    }

    static int ToInt(const json& value, const std::string& path)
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

    static std::string ToText(const json& value, const std::string& path)
    {
        if (!value.is_string()) {
            throw FieldError(path, "must be a string");
        }
        return value.get<std::string>();
    }

    static Int2 ToInt2(const json& value, const std::string& path)
    {
        if (!value.is_array() || value.size() != 2) {
            throw FieldError(path, "must be a pair [x, y]");
        }
        return {ToInt(value[0], path + "[0]"), ToInt(value[1], path + "[1]")};
    }

    // Colours are written "#RRGGBB" or "#RRGGBBAA".
    static Engine::Color ToColor(const json& value, const std::string& path)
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
};

ShapePtr ReadShape(const ObjectReader& reader)
{
    auto shape = std::make_shared<ShapeDefinition>();
    reader.String("Id", shape->Id);
    reader.String("Label", shape->Label);
    reader.Cells("Cells", shape->Cells);
    reader.Color("CellColor", shape->CellColor);
    reader.Enum("Tier", TierNames, shape->Tier);
    reader.Int("Weight", shape->Weight);
    reader.Enum("Power", PowerTypeNames, shape->Power);
    reader.String("PowerIcon", shape->PowerIcon);
    return shape;
}

TierPayout ReadPayout(const ObjectReader& reader)
{
    TierPayout payout;
    reader.Enum("Tier", TierNames, payout.Tier);
    reader.Int("Coins", payout.Coins);
    reader.Int("Multiplier", payout.Multiplier);
    reader.Int("FillMini", payout.FillMini);
    reader.Int("FillMinor", payout.FillMinor);
    reader.Int("FillMajor", payout.FillMajor);
    reader.Int("FillGrand", payout.FillGrand);
    reader.Bool("GrandFlash", payout.GrandFlash);
    return payout;
}

LevelPtr ReadLevel(const ObjectReader& reader)
{
    auto level = std::make_shared<LevelDefinition>();
    reader.Int("Number", level->Number);
    reader.String("Name", level->Name);
    reader.Enum("GoalType", GoalTypeNames, level->GoalType);
    reader.Int("GoalValue", level->GoalValue);
    reader.Int("CoinReward", level->CoinReward);
    reader.Int("TargetSpins", level->TargetSpins);
    reader.Int("GemBonus3Star", level->GemBonus3Star);
    return level;
}

void ReadGameData(const ObjectReader& reader, GameData& data)
{
    reader.Int("GridSize", data.GridSize);
    reader.ObjectList("Shapes", data.Shapes, ReadShape);
    reader.ObjectList("TierPayouts", data.TierPayouts, ReadPayout);
    reader.ObjectList("Levels", data.Levels, ReadLevel);
    reader.Int("StartCoins", data.StartCoins);
    reader.Int("StartGems", data.StartGems);
    reader.Int("EnergyMax", data.EnergyMax);
    reader.Int("EnergyRefillSeconds", data.EnergyRefillSeconds);
    reader.Int("JackpotMiniBase", data.JackpotMiniBase);
    reader.Int("JackpotMinorBase", data.JackpotMinorBase);
    reader.Int("JackpotMajorBase", data.JackpotMajorBase);
    reader.Int("JackpotGrandBase", data.JackpotGrandBase);
    reader.Int("PairMatchCoins", data.PairMatchCoins);
    reader.Int("ChainBonusCoinsPerChain", data.ChainBonusCoinsPerChain);
    reader.Int("GoldBonusCoins", data.GoldBonusCoins);
    reader.Int("BuyFeatureCost", data.BuyFeatureCost);
    reader.IntList("BetOptions", data.BetOptions);
}

} // namespace

std::shared_ptr<GameData> GameDataParser::Parse(const json& document, std::string_view sourceName)
{
    try {
        auto data = std::make_shared<GameData>();
        ReadGameData(ObjectReader(document, ""), *data);
        return data;
    } catch (const FieldError& error) {
        const std::string subject = error.Field.empty() ? "the document" : "field " + error.Field;
        Engine::Log::Error("[GameData] " + std::string(sourceName) + ": " + subject + " " + error.what() +
                           "; no game data loaded");
        return nullptr;
    }
}

} // namespace Kelvaro::Core
