/*
 * Checks the game's tuning data from three sides: the defaults written in code, the lookups over
 * shapes, payouts and levels, and the JSON parser that fills them. The parser tests hand over a
 * document and read back both the result and the recorded log, since a refusal is a null result
 * plus one error line, while an odd but usable value loads with a warning. The last tests load the
 * shipped file itself and then the jackpot and mission lists. Tests that parse repeatedly share
 * one recorder, so it is cleared before each parse.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GameData.h"
#include "Core/GameDataParser.h"
#include "Support/LogRecorder.h"

using namespace Kelvaro::Core;
using nlohmann::json;

namespace {

// Cells, weight and colour keep their defaults, because the lookup tests compare the id and label
// alone.
ShapePtr MakeShape(const char* id, const char* label)
{
    auto shape = std::make_shared<ShapeDefinition>();
    shape->Id = id;
    shape->Label = label;
    return shape;
}

// The number is a marker that shows which entry came back; GetLevel goes by position in the list,
// not by this field.
LevelPtr MakeLevel(int number)
{
    auto level = std::make_shared<LevelDefinition>();
    level->Number = number;
    return level;
}

// Captures error lines while the parser runs.
class GameDataParserTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so lines do not leak between tests, but they
    // do pile up within one.
    EngineTest::LogRecorder log;

    // Warnings are left out, so a test can hold that a file loaded with a warning and still
    // without an error.
    std::vector<std::string> Errors() const { return log.Lines(Engine::LogLevel::Error); }
};

// The jackpot meters and missions every run has started with; the code defaults and the shipped file
// must both give them.
void ExpectTheRunStartAsShipped(const GameData& data)
{
    // The meters are 64 bits wide, and the expected array needs the same element type to be
    // comparable.
    EXPECT_EQ(data.JackpotStartValues, (std::array<std::int64_t, 4>{12345, 45678, 234567, 1234567}));
    struct Mission {
        std::string id, label;
        int goal, reward;
    };
    const std::vector<Mission> expected = {{"spins", "SPIN THE REELS", 12, 500},
                                           {"power", "POWER PIECES", 3, 800},
                                           {"chains", "CHAIN BONUSES", 2, 1000}};
    // A failed ASSERT returns from this helper, not from the test that called it. Here it keeps
    // the loop from indexing a shorter list.
    ASSERT_EQ(data.Missions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MissionState& mission = data.Missions[i];
        EXPECT_EQ(mission.Id, expected[i].id);
        EXPECT_EQ(mission.Label, expected[i].label);
        EXPECT_EQ(mission.Icon, "");
        EXPECT_EQ(mission.Goal, expected[i].goal);
        EXPECT_EQ(mission.Current, 0);
        EXPECT_EQ(mission.Reward, expected[i].reward);
    }
}

} // namespace

TEST(GameDataTest, NewAssetCarriesTheCodeDefaults)
{
    const GameData data;
    EXPECT_EQ(data.GridSize, 8);
    EXPECT_EQ(data.StartCoins, 125);
    EXPECT_EQ(data.StartGems, 0);
    EXPECT_EQ(data.EnergyMax, 30);
    EXPECT_EQ(data.EnergyRefillSeconds, 180);
    EXPECT_EQ(data.JackpotMiniBase, 10000);
    EXPECT_EQ(data.JackpotMinorBase, 40000);
    EXPECT_EQ(data.JackpotMajorBase, 200000);
    EXPECT_EQ(data.JackpotGrandBase, 1000000);
    EXPECT_EQ(data.PairMatchCoins, 100);
    EXPECT_EQ(data.ChainBonusCoinsPerChain, 500);
    EXPECT_EQ(data.GoldBonusCoins, 500);
    EXPECT_EQ(data.BuyFeatureCost, 5000);
    EXPECT_EQ(data.BetOptions, (std::vector<int>{1, 2, 3}));
    // The code defaults bring no shapes, so an untouched object would not meet the parser's demand
    // for at least one shape of weight 1 or more.
    EXPECT_TRUE(data.Shapes.empty());
    ExpectTheRunStartAsShipped(data);

    const TierPayout payout;
    EXPECT_EQ(payout.Coins, 300);
    EXPECT_EQ(payout.Multiplier, 2);
    const LevelDefinition level;
    EXPECT_EQ(level.Name, "Level");
    EXPECT_EQ(level.GoalType, GoalType::Lines);
    EXPECT_EQ(level.GoalValue, 3);
    EXPECT_EQ(level.CoinReward, 1000);
    EXPECT_EQ(level.TargetSpins, 5);
    EXPECT_EQ(level.GemBonus3Star, 30);
}

TEST(GameDataTest, ShapeLookupTakesTheLaterDuplicateAndNeverAnEmptyId)
{
    GameData data;
    // The null entry and the nameless shape sit between the two duplicates, so the lookup has to
    // get past both of them to reach the later "dot".
    data.Shapes = {MakeShape("dot", "first"), nullptr, MakeShape("", "nameless"), MakeShape("dot", "second")};
    ASSERT_NE(data.GetShape("dot"), nullptr);
    EXPECT_EQ(data.GetShape("dot")->Label, "second");
    // A shape with an empty id is in the list, yet asking for that id must still find nothing.
    EXPECT_EQ(data.GetShape(""), nullptr);
    EXPECT_EQ(data.GetShape("Dot"), nullptr);
    EXPECT_EQ(data.GetShape("bar"), nullptr);
}

TEST(GameDataTest, PayoutLookupTakesTheLaterDuplicate)
{
    GameData data;
    TierPayout first;
    first.Tier = Tier::Major;
    first.Coins = 1;
    // Copying keeps the tier the same, so the coins alone tell which row was found.
    TierPayout second = first;
    second.Coins = 2;
    data.TierPayouts = {first, second};
    ASSERT_TRUE(data.GetPayout(Tier::Major).has_value());
    EXPECT_EQ(data.GetPayout(Tier::Major)->Coins, 2);
    // A tier without a row gives an empty optional, not a payout filled with defaults, so callers
    // have to check before reading it.
    EXPECT_FALSE(data.GetPayout(Tier::Zap).has_value());
}

TEST(GameDataTest, GetLevelCyclesAndSendsZeroAndNegativesToTheFirst)
{
    GameData data;
    // With no levels there is no count to cycle by, and the answer is null.
    EXPECT_EQ(data.GetLevel(1), nullptr);
    data.Levels = {MakeLevel(10), MakeLevel(20), MakeLevel(30)};
    // With three levels, a number n from 1 up lands on index (n - 1) % 3: 7 gives index 0 and the
    // level marked 10, 8 gives index 1 and the level marked 20. Anything below 1 goes to the first
    // level. INT32_MIN is included because subtracting 1 from it would overflow an int.
    const std::pair<int, int> cases[] = {{1, 10}, {3, 30}, {4, 10}, {7, 10}, {8, 20}, {0, 10}, {-5, 10}, {INT32_MIN, 10}};
    for (auto [number, expected] : cases) {
        ASSERT_NE(data.GetLevel(number), nullptr) << number;
        EXPECT_EQ(data.GetLevel(number)->Number, expected) << number;
    }
}

TEST(GameDataTest, TwoStarGemsAreAThirdOfThreeStarGems)
{
    LevelDefinition level;
    // The division drops the remainder: 31 gives 10, and 2 gives 0, so a very small three-star
    // reward leaves no gems for two stars.
    for (auto [three, two] : {std::pair{30, 10}, std::pair{31, 10}, std::pair{2, 0}}) {
        level.GemBonus3Star = three;
        EXPECT_EQ(level.GemBonus2Star(), two);
    }
}

TEST_F(GameDataParserTest, AbsentFieldsKeepTheCodeDefaults)
{
    // The JSON library reads a brace list as an object when each element is a pair starting with a
    // string, and as an array otherwise. The additional braces around a single row are therefore
    // what makes it a list of one.
    const json document = {{"StartCoins", 900},
                           {"Shapes", {{{"Id", "dot"}}, {{"Id", "bar"}, {"Cells", {{0, 0}, {1, 0}}}, {"CellColor", "#FF000080"},
                                                        {"Tier", "Gold"}, {"Power", "Gold"}, {"Weight", 2}}}},
                           {"TierPayouts", {{{"Tier", "Wild"}}}},
                           {"Levels", {{{"Number", 4}, {"GoalType", "Chains"}}}}};
    const std::shared_ptr<GameData> data = GameDataParser::Parse(document, "GameData.json");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(data->StartCoins, 900);
    EXPECT_EQ(data->GridSize, 8);
    EXPECT_EQ(data->BetOptions, (std::vector<int>{1, 2, 3}));
    // The document names neither jackpots nor missions, so both must come from the code.
    ExpectTheRunStartAsShipped(*data);

    const ShapePtr dot = data->GetShape("dot");
    ASSERT_NE(dot, nullptr);
    // A shape that gives nothing but its id is still dealable: it covers the origin square and
    // weighs 5, above the minimum of 1.
    EXPECT_EQ(dot->Cells, (std::vector<Int2>{{0, 0}}));
    EXPECT_EQ(dot->Weight, 5);
    EXPECT_EQ(dot->CellColor, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    const ShapePtr bar = data->GetShape("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Cells, (std::vector<Int2>{{0, 0}, {1, 0}}));
    // The last two of the eight hex digits are alpha, and 80 in hex is 128.
    EXPECT_EQ(bar->CellColor, Engine::Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(bar->Tier, Tier::Gold);
    EXPECT_EQ(bar->Power, PowerType::Gold);

    ASSERT_TRUE(data->GetPayout(Tier::Wild).has_value());
    EXPECT_EQ(data->GetPayout(Tier::Wild)->Coins, 300);
    // Asking for level 1 returns the entry numbered 4, because it is first in the list.
    const LevelPtr level = data->GetLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number, 4);
    EXPECT_EQ(level->GoalType, GoalType::Chains);
    EXPECT_EQ(level->TargetSpins, 5);
}

namespace {

// Every case but the shape pool's own has a dealable shape, so only the field under test is wrong.
json WithADealableShape(json document)
{
    // The object check must come first. Writing a key into a null value would turn it into an
    // object, and doing so on an array would throw, so the two cases about the document's own type
    // would be lost. A document that brings its own shapes is left alone.
    if (document.is_object() && !document.contains("Shapes")) {
        document["Shapes"] = {{{"Id", "dot"}}};
    }
    return document;
}

} // namespace

TEST_F(GameDataParserTest, WhatTheGameCannotRunOnIsRefusedNamingTheFieldAndTheValue)
{
    // The error text here is the middle of the log line; the loop adds the source name in front
    // and the closing words behind.
    struct Case {
        json document;
        std::string error;
    };
    // A valid first entry lets a case put its fault at index 1 and so check that the message
    // reports the right index.
    const json dot = {{"Id", "dot"}};
    // Messages give the full path to the fault, so the y of the first cell in the first shape is
    // Shapes[0].Cells[0][1]. Cell offsets end at 15, the last square of the largest board allowed.
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. In the
    // last case the weights 0 and -3 are not faults in themselves; the pool is refused because
    // neither shape can be dealt.
    const std::vector<Case> cases = {
        {json::array(), "the document must be an object, not []"},
        {json(), "the document must be an object, not null"},
        {{{"GridSize", "eight"}}, "field GridSize must be a whole number, not \"eight\""},
        {{{"GridSize", 8.5}}, "field GridSize must be a whole number, not 8.5"},
        {{{"StartCoins", 3000000000LL}}, "field StartCoins is outside the 32-bit range: 3000000000"},
        {{{"BetOptions", {1, "two"}}}, "field BetOptions[1] must be a whole number, not \"two\""},
        {{{"BetOptions", 3}}, "field BetOptions must be a list, not 3"},
        {{{"Shapes", {dot, 7}}}, "field Shapes[1] must be an object, not 7"},
        {{{"Shapes", {{{"Id", "dot"}, {"Tier", "Huge"}}}}}, "field Shapes[0].Tier has no value named \"Huge\""},
        {{{"Shapes", {{{"Id", "dot"}, {"Cells", {{0, 0, 0}}}}}}}, "field Shapes[0].Cells[0] must be a pair [x, y], not [0,0,0]"},
        {{{"Shapes", {{{"Id", "dot"}, {"CellColor", "red"}}}}}, "field Shapes[0].CellColor must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"red\""},
        {{{"TierPayouts", {{{"GrandFlash", 1}}}}}, "field TierPayouts[0].GrandFlash must be true or false, not 1"},
        {{{"Levels", {{{"GoalType", "Stars"}}}}}, "field Levels[0].GoalType has no value named \"Stars\""},
        {{{"Missions", {{{"Id", "spins"}}, "spins"}}}, "field Missions[1] must be an object, not \"spins\""},
        {{{"Missions", {{{"Label", 5}}}}}, "field Missions[0].Label must be a string, not 5"},
        {{{"Missions", {{{"Goal", "12"}}}}}, "field Missions[0].Goal must be a whole number, not \"12\""},
        {{{"Missions", {{"Id", "spins"}}}}, "field Missions must be a list, not {\"Id\":\"spins\"}"},
        {{{"JackpotStartValues", 12345}}, "field JackpotStartValues must be a list, not 12345"},
        {{{"JackpotStartValues", {1, 2, "3", 4}}}, "field JackpotStartValues[2] must be a whole number, not \"3\""},
        {{{"JackpotStartValues", {1, 2, 3, 3000000000LL}}}, "field JackpotStartValues[3] is outside the 32-bit range: 3000000000"},
        // Each of the four meters needs its start value, and there are no more meters to give one to.
        {{{"JackpotStartValues", {1, 2, 3}}}, "field JackpotStartValues must hold 4 values (Mini, Minor, Major, Grand), not 3"},
        {{{"JackpotStartValues", {1, 2, 3, 4, 5}}}, "field JackpotStartValues must hold 4 values (Mini, Minor, Major, Grand), not 5"},
        {{{"JackpotStartValues", json::array()}}, "field JackpotStartValues must hold 4 values (Mini, Minor, Major, Grand), not 0"},
        // Boards from 4 to 16 squares a side: smaller ones break the prefill, larger ones stall every frame.
        {{{"GridSize", 3}}, "field GridSize must be from 4 to 16, not 3"},
        {{{"GridSize", -8}}, "field GridSize must be from 4 to 16, not -8"},
        {{{"GridSize", 17}}, "field GridSize must be from 4 to 16, not 17"},
        {{{"GridSize", 46341}}, "field GridSize must be from 4 to 16, not 46341"},
        {{{"Shapes", {{{"Id", "dot"}, {"Cells", {{0, 0}, {2147483647, 0}}}}}}}, "field Shapes[0].Cells[1][0] must be from 0 to 15, not 2147483647"},
        {{{"Shapes", {{{"Id", "dot"}, {"Cells", {{0, -1}}}}}}}, "field Shapes[0].Cells[0][1] must be from 0 to 15, not -1"},
        {{{"Shapes", {{{"Id", "dot"}, {"Cells", {{16, 0}}}}}}}, "field Shapes[0].Cells[0][0] must be from 0 to 15, not 16"},
        {{{"BetOptions", {1, 0}}}, "field BetOptions[1] must be at least 1, not 0"},
        {{{"BetOptions", {-2147483647 - 1}}}, "field BetOptions[0] must be at least 1, not -2147483648"},
        // A pool that deals nothing makes a run that can never end.
        {{{"Shapes", json::array()}}, "field Shapes holds no shape of weight 1 or more (0 shapes), so the reels could deal nothing"},
        {{{"Shapes", {{{"Id", "a"}, {"Weight", 0}}, {{"Id", "b"}, {"Weight", -3}}}}}, "field Shapes holds no shape of weight 1 or more (2 shapes), so the reels could deal nothing"},
    };
    for (const Case& c : cases) {
        const json document = WithADealableShape(c.document);
        // Without this, the second case would find the first one's error as well and fail the
        // count of one.
        log.Clear();
        EXPECT_EQ(GameDataParser::Parse(document, "Resources/GameData.json"), nullptr) << document.dump();
        const std::vector<std::string> errors = Errors();
        // One refusal gives exactly one line. The ASSERT also protects the read of errors[0], and
        // prints the document so the failing case can be found.
        ASSERT_EQ(errors.size(), 1u) << document.dump();
        EXPECT_EQ(errors[0], "[GameData] Resources/GameData.json: " + c.error + "; no game data loaded");
    }
}

// The editor's ranges, not the game's limits: a file outside them still loads, with a warning.
TEST_F(GameDataParserTest, ValuesOutsideTheDesignerRangesAreTakenWithAWarning)
{
    struct Case {
        json document;
        // The fields sit in different rows and types, so each case brings its own reader instead
        // of a member pointer.
        std::function<int(const GameData&)> field;
        int value;
        std::string warning;
    };
    // If the parser dropped the row, at(0) throws and the test fails cleanly instead of reading
    // past the end. The written return type keeps the result a reference; plain deduction would
    // copy the row.
    const auto payout = [](const GameData& data) -> const TierPayout& { return data.TierPayouts.at(0); };
    const auto level = [](const GameData& data) -> const LevelDefinition& { return *data.Levels.at(0); };
    const auto mission = [](const GameData& data) -> const MissionState& { return data.Missions.at(0); };
    // The readers capture the three helpers above by reference, which holds because helpers and
    // cases live until the end of the same test.
    const std::vector<Case> cases = {
        {{{"TierPayouts", {{{"FillGrand", 101}}}}}, [&](const GameData& d) { return payout(d).FillGrand; }, 101,
         "TierPayouts[0].FillGrand is 101, outside the designer range (from 0 to 100)"},
        {{{"TierPayouts", {{{"FillMini", -1}}}}}, [&](const GameData& d) { return payout(d).FillMini; }, -1,
         "TierPayouts[0].FillMini is -1, outside the designer range (from 0 to 100)"},
        {{{"Levels", {{{"GoalValue", 0}}}}}, [&](const GameData& d) { return level(d).GoalValue; }, 0,
         "Levels[0].GoalValue is 0, outside the designer range (at least 1)"},
        {{{"Levels", {{{"TargetSpins", 0}}}}}, [&](const GameData& d) { return level(d).TargetSpins; }, 0,
         "Levels[0].TargetSpins is 0, outside the designer range (at least 1)"},
        {{{"Levels", {{{"CoinReward", -1}}}}}, [&](const GameData& d) { return level(d).CoinReward; }, -1,
         "Levels[0].CoinReward is -1, outside the designer range (at least 0)"},
        {{{"Levels", {{{"GemBonus3Star", -30}}}}}, [&](const GameData& d) { return level(d).GemBonus3Star; }, -30,
         "Levels[0].GemBonus3Star is -30, outside the designer range (at least 0)"},
        {{{"Missions", {{{"Goal", 0}}}}}, [&](const GameData& d) { return mission(d).Goal; }, 0,
         "Missions[0].Goal is 0, outside the designer range (at least 1)"},
        {{{"Missions", {{{"Reward", -500}}}}}, [&](const GameData& d) { return mission(d).Reward; }, -500,
         "Missions[0].Reward is -500, outside the designer range (at least 0)"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::shared_ptr<GameData> data = GameDataParser::Parse(WithADealableShape(c.document), "Resources/GameData.json");
        ASSERT_NE(data, nullptr) << c.document.dump();
        // The value must come through unclamped: a fill of 101 stays 101 although the range ends
        // at 100.
        EXPECT_EQ(c.field(*data), c.value);
        EXPECT_TRUE(Errors().empty());
        const std::vector<std::string> warnings = log.Lines(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.document.dump();
        EXPECT_EQ(warnings[0], "[GameData] Resources/GameData.json: " + c.warning + "; taken as it is");
    }

    // The limits themselves belong to the ranges: a board of 16, a cell at 15, a bet of 1 and
    // fills of 0 and 100 must load without a warning or an error.
    const json edges = {{"GridSize", 16}, {"Shapes", {{{"Id", "dot"}, {"Cells", {{0, 0}, {15, 15}}}}}},
                        {"BetOptions", {1, 2147483647}}, {"TierPayouts", {{{"FillMini", 0}, {"FillGrand", 100}}}},
                        {"Levels", {{{"GoalValue", 1}, {"TargetSpins", 1}, {"CoinReward", 0}, {"GemBonus3Star", 0}}}},
                        {"Missions", {{{"Goal", 1}, {"Reward", 0}}}}};
    log.Clear();
    EXPECT_NE(GameDataParser::Parse(edges, "GameData.json"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GameDataParserTest, ShippedGameDataHoldsWhatTheGameReliesOn)
{
    const std::string path = std::string(KELVARO_RESOURCES_DIR) + "/GameData.json";
    std::ifstream file(path);
    ASSERT_TRUE(file.is_open()) << path;
    // Malformed text throws here, before the parser is involved, so the checks below are about
    // content.
    const json document = json::parse(file);
    // Written out, so designers see them, not left to the code defaults.
    EXPECT_TRUE(document.contains("JackpotStartValues"));
    EXPECT_TRUE(document.contains("Missions"));
    const std::shared_ptr<GameData> data = GameDataParser::Parse(document, path);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(Errors().empty());

    ASSERT_NE(data->GetShape("wild"), nullptr);
    ASSERT_NE(data->GetShape("dot"), nullptr);
    std::set<std::string> ids;
    std::set<PowerType> powers;
    std::set<Tier> tiers;
    for (const ShapePtr& shape : data->Shapes) {
        ASSERT_NE(shape, nullptr);
        EXPECT_FALSE(shape->Id.empty());
        // The second part of insert's result is false for an id already seen. A duplicate would
        // load without an error, but GetShape would then return the later shape and hide the
        // earlier one.
        EXPECT_TRUE(ids.insert(shape->Id).second) << "duplicate id " << shape->Id;
        // Stricter than the parser, which is content with one dealable shape in the whole pool.
        EXPECT_GE(shape->Weight, 1) << shape->Id;
        powers.insert(shape->Power);
        tiers.insert(shape->Tier);
    }
    // Each of these powers needs at least one shape that carries it, or it could never be dealt.
    for (PowerType power : {PowerType::Bomb, PowerType::Gold, PowerType::Rainbow, PowerType::Zap}) {
        EXPECT_TRUE(powers.count(power)) << ToString(power);
    }
    for (Tier tier : tiers) {
        // GetPayout has no fallback row, so a tier used by a shape but missing from the payouts
        // would come back empty.
        EXPECT_TRUE(data->GetPayout(tier).has_value()) << "no payout row for " << ToString(tier);
    }

    std::set<GoalType> goals;
    for (const LevelPtr& level : data->Levels) {
        ASSERT_NE(level, nullptr);
        // The parser takes a goal or spin target below 1 with just a warning, which the error
        // check above does not see, so both are tested here.
        EXPECT_GE(level->GoalValue, 1);
        EXPECT_GE(level->TargetSpins, 1);
        goals.insert(level->GoalType);
    }
    EXPECT_GE(data->Levels.size(), 30u);
    // The set keeps distinct types, so the levels together have to use five different goals.
    EXPECT_EQ(goals.size(), 5u);
    EXPECT_EQ(data->BetOptions, (std::vector<int>{1, 2, 3}));
    ExpectTheRunStartAsShipped(*data);
}

TEST_F(GameDataParserTest, JackpotStartValuesAndMissionsAreReadWholeAndMissionsStartFromZero)
{
    // Jackpot start values have no lower limit beyond the 32-bit range: 0, the largest int and -5
    // are read as written.
    const json document = {{"Shapes", {{{"Id", "dot"}}}},
                           {"JackpotStartValues", {0, 1, 2147483647, -5}},
                           {"Missions", {{{"Id", "lines"}, {"Label", "CLEAR LINES"}, {"Icon", "line"}, {"Goal", 4},
                                          {"Current", 3}, {"Reward", 250}},
                                         {{"Id", "spins"}}}}};
    const std::shared_ptr<GameData> data = GameDataParser::Parse(document, "GameData.json");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(data->JackpotStartValues, (std::array<std::int64_t, 4>{0, 1, 2147483647, -5}));
    ASSERT_EQ(data->Missions.size(), 2u);
    const MissionState& lines = data->Missions[0];
    EXPECT_EQ(lines.Id, "lines");
    EXPECT_EQ(lines.Label, "CLEAR LINES");
    EXPECT_EQ(lines.Icon, "line");
    EXPECT_EQ(lines.Goal, 4);
    // The row says 3, but progress in the file is ignored and a mission starts at zero.
    EXPECT_EQ(lines.Current, 0);
    EXPECT_EQ(lines.Reward, 250);
    // A row starts from a new mission, not from the default mission in its place.
    const MissionState& spins = data->Missions[1];
    EXPECT_EQ(spins.Id, "spins");
    EXPECT_EQ(spins.Label, "");
    // A goal of 0 with no progress already counts as done, so a row without a goal describes a
    // finished mission.
    EXPECT_EQ(spins.Goal, 0);
    EXPECT_EQ(spins.Reward, 0);

    // An empty list is a run without missions, not the defaults.
    const std::shared_ptr<GameData> none =
        GameDataParser::Parse({{"Shapes", {{{"Id", "dot"}}}}, {"Missions", json::array()}}, "GameData.json");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Missions.empty());
}
