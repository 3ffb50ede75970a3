/*
 * Turns a JSON document into game data. Parse creates the object with its code defaults, wraps the
 * document in a reader and lets ReadGameData overwrite the fields that are present, with one small
 * function for each kind of list element. A last check looks at the shape pool as a whole. A
 * FieldError thrown at any of these steps ends up in Parse, which logs it and returns null, so the
 * caller gets fully read data or none.
 */
#include "Core/GameDataParser.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GoalType.h"
#include "Core/JsonObjectReader.h"
#include "Core/PowerType.h"
#include "Core/Tier.h"
#include "Engine/Base/Log.h"

namespace Kelvaro::Core {

namespace {

using nlohmann::json;
using Reader = JsonObjectReader;

ShapePtr ReadShape(const Reader& reader)
{
    auto shape = std::make_shared<ShapeDefinition>();
    reader.String("Id", shape->Id);
    reader.String("Label", shape->Label);
    // Offsets run from 0 to 15, the last index on the largest permitted board; the limit does not
    // depend on the document's own GridSize.
    reader.Cells("Cells", shape->Cells, 0, GameDataParser::MaxGridSize - 1);
    reader.Color("CellColor", shape->CellColor);
    reader.Enum("Tier", TierNames, shape->Tier);
    reader.Int("Weight", shape->Weight);
    reader.Enum("Power", PowerTypeNames, shape->Power);
    reader.String("PowerIcon", shape->PowerIcon);
    return shape;
}

TierPayout ReadPayout(const Reader& reader)
{
    TierPayout payout;
    reader.Enum("Tier", TierNames, payout.Tier);
    reader.Int("Coins", payout.Coins);
    reader.Int("Multiplier", payout.Multiplier);
    // A fill outside 0 to 100 is kept and only noted: 150 loads as 150.
    reader.DesignerInt("FillMini", payout.FillMini, 0, 100);
    reader.DesignerInt("FillMinor", payout.FillMinor, 0, 100);
    reader.DesignerInt("FillMajor", payout.FillMajor, 0, 100);
    reader.DesignerInt("FillGrand", payout.FillGrand, 0, 100);
    reader.Bool("GrandFlash", payout.GrandFlash);
    return payout;
}

LevelPtr ReadLevel(const Reader& reader)
{
    auto level = std::make_shared<LevelDefinition>();
    reader.Int("Number", level->Number);
    reader.String("Name", level->Name);
    reader.Enum("GoalType", GoalTypeNames, level->GoalType);
    // With only a minimum given there is no upper limit to warn about; a goal of 0 still loads as
    // 0 and leaves a note.
    reader.DesignerInt("GoalValue", level->GoalValue, 1);
    reader.DesignerInt("CoinReward", level->CoinReward, 0);
    reader.DesignerInt("TargetSpins", level->TargetSpins, 1);
    reader.DesignerInt("GemBonus3Star", level->GemBonus3Star, 0);
    return level;
}

// A run's missions start from 0 whatever the file says, so Current is not read.
MissionState ReadMission(const Reader& reader)
{
    MissionState mission;
    reader.String("Id", mission.Id);
    reader.String("Label", mission.Label);
    reader.String("Icon", mission.Icon);
    reader.DesignerInt("Goal", mission.Goal, 1);
    reader.DesignerInt("Reward", mission.Reward, 0);
    return mission;
}

// One start value for each of the four meters, Mini first.
void ReadJackpotStartValues(const Reader& reader, GameData& data)
{
    // Starts from the current meters, so that an absent field leaves four values and passes the
    // size test. The copy narrows 64-bit numbers to int, which the code defaults fit.
    std::vector<int> values(data.JackpotStartValues.begin(), data.JackpotStartValues.end());
    reader.IntList("JackpotStartValues", values);
    // Has to come before the copy: a longer list would write past the end of the fixed array, and
    // a shorter one would leave defaults in the last meters.
    if (values.size() != data.JackpotStartValues.size()) {
        throw Reader::FieldError("JackpotStartValues", "must hold " + std::to_string(data.JackpotStartValues.size()) +
                                                           " values (Mini, Minor, Major, Grand), not " +
                                                           std::to_string(values.size()));
    }
    std::copy(values.begin(), values.end(), data.JackpotStartValues.begin());
}

// The first bad field throws and ends the reading, so the log names one problem at a time, in the
// order of these lines.
void ReadGameData(const Reader& reader, GameData& data)
{
    reader.Int("GridSize", data.GridSize, GameDataParser::MinGridSize, GameDataParser::MaxGridSize);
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
    ReadJackpotStartValues(reader, data);
    reader.ObjectList("Missions", data.Missions, ReadMission);
    reader.Int("PairMatchCoins", data.PairMatchCoins);
    reader.Int("ChainBonusCoinsPerChain", data.ChainBonusCoinsPerChain);
    reader.Int("GoldBonusCoins", data.GoldBonusCoins);
    reader.Int("BuyFeatureCost", data.BuyFeatureCost);
    reader.IntList("BetOptions", data.BetOptions, 1);
}

// A pool without a shape of weight 1 or more deals nothing, and the run could never end.
void RequireDealableShape(const GameData& data)
{
    // Shapes has no code defaults, so a document without that field fails here as well. Shapes of
    // weight 0 are accepted as long as another one can be dealt.
    const bool dealable = std::any_of(data.Shapes.begin(), data.Shapes.end(),
                                      [](const ShapePtr& shape) { return shape && shape->Weight >= 1; });
    if (!dealable) {
        throw Reader::FieldError("Shapes", "holds no shape of weight 1 or more (" + std::to_string(data.Shapes.size()) +
                                               " shapes), so the reels could deal nothing");
    }
}

} // namespace

// Only FieldError becomes a null result; another exception, such as a failed allocation, passes on
// to the caller.
std::shared_ptr<GameData> GameDataParser::Parse(const json& document, std::string_view sourceName)
{
    const std::string source(sourceName);
    try {
        auto data = std::make_shared<GameData>();
        // The empty path marks the top level, so field names in messages carry no prefix.
        const Reader reader(document, "");
        ReadGameData(reader, *data);
        RequireDealableShape(*data);
        // Reached only once the data is accepted, so a refused document logs its error without the
        // notes gathered before it.
        for (const std::string& note : reader.Notes()) {
            Engine::Log::Warning("[GameData] " + source + ": " + note);
        }
        return data;
    } catch (const Reader::FieldError& error) {
        // Field is empty when the document itself is not an object, since the reader then reports
        // its own empty path.
        const std::string subject = error.Field.empty() ? "the document" : "field " + error.Field;
        Engine::Log::Error("[GameData] " + source + ": " + subject + " " + error.what() + "; no game data loaded");
        return nullptr;
    }
}

} // namespace Kelvaro::Core
