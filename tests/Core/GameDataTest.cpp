#include <gtest/gtest.h>

#include <fstream>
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

ShapePtr MakeShape(const char* id, const char* label)
{
    auto shape = std::make_shared<ShapeDefinition>();
    shape->Id = id;
    shape->Label = label;
    return shape;
}

LevelPtr MakeLevel(int number)
{
    auto level = std::make_shared<LevelDefinition>();
    level->Number = number;
    return level;
}

// Captures error lines while the parser runs.
class GameDataParserTest : public ::testing::Test {
protected:
    EngineTest::LogRecorder log;

    std::vector<std::string> Errors() const { return log.Lines(Engine::LogLevel::Error); }

    void ExpectRejected(const json& document, const std::string& field)
    {
        log.Clear();
        EXPECT_EQ(GameDataParser::Parse(document, "GameData.json"), nullptr) << document.dump();
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << document.dump();
        EXPECT_NE(errors[0].find("GameData.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(field), std::string::npos) << errors[0];
    }
};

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
    EXPECT_TRUE(data.Shapes.empty());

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
    data.Shapes = {MakeShape("dot", "first"), nullptr, MakeShape("", "nameless"), MakeShape("dot", "second")};
    ASSERT_NE(data.GetShape("dot"), nullptr);
    EXPECT_EQ(data.GetShape("dot")->Label, "second");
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
    TierPayout second = first;
    second.Coins = 2;
    data.TierPayouts = {first, second};
    ASSERT_TRUE(data.GetPayout(Tier::Major).has_value());
    EXPECT_EQ(data.GetPayout(Tier::Major)->Coins, 2);
    EXPECT_FALSE(data.GetPayout(Tier::Zap).has_value());
}

TEST(GameDataTest, GetLevelCyclesAndSendsZeroAndNegativesToTheFirst)
{
    GameData data;
    EXPECT_EQ(data.GetLevel(1), nullptr);
    data.Levels = {MakeLevel(10), MakeLevel(20), MakeLevel(30)};
    const std::pair<int, int> cases[] = {{1, 10}, {3, 30}, {4, 10}, {7, 10}, {8, 20}, {0, 10}, {-5, 10}, {INT32_MIN, 10}};
    for (auto [number, expected] : cases) {
        ASSERT_NE(data.GetLevel(number), nullptr) << number;
        EXPECT_EQ(data.GetLevel(number)->Number, expected) << number;
    }
}

TEST(GameDataTest, TwoStarGemsAreAThirdOfThreeStarGems)
{
    LevelDefinition level;
    for (auto [three, two] : {std::pair{30, 10}, std::pair{31, 10}, std::pair{2, 0}}) {
        level.GemBonus3Star = three;
        EXPECT_EQ(level.GemBonus2Star(), two);
    }
}

TEST_F(GameDataParserTest, AbsentFieldsKeepTheCodeDefaults)
{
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

    const ShapePtr dot = data->GetShape("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Cells, (std::vector<Int2>{{0, 0}}));
    EXPECT_EQ(dot->Weight, 5);
    EXPECT_EQ(dot->CellColor, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    const ShapePtr bar = data->GetShape("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Cells, (std::vector<Int2>{{0, 0}, {1, 0}}));
    EXPECT_EQ(bar->CellColor, Engine::Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(bar->Tier, Tier::Gold);
    EXPECT_EQ(bar->Power, PowerType::Gold);

    ASSERT_TRUE(data->GetPayout(Tier::Wild).has_value());
    EXPECT_EQ(data->GetPayout(Tier::Wild)->Coins, 300);
    const LevelPtr level = data->GetLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number, 4);
    EXPECT_EQ(level->GoalType, GoalType::Chains);
    EXPECT_EQ(level->TargetSpins, 5);
}

TEST_F(GameDataParserTest, MalformedFieldsAreNamedAndGiveNoData)
{
    ExpectRejected(json::array(), "document");
    ExpectRejected(json(), "document");
    ExpectRejected({{"GridSize", "eight"}}, "GridSize");
    ExpectRejected({{"GridSize", 8.5}}, "GridSize");
    ExpectRejected({{"StartCoins", 3000000000LL}}, "StartCoins");
    ExpectRejected({{"BetOptions", {1, "two"}}}, "BetOptions[1]");
    ExpectRejected({{"Shapes", {{{"Id", "dot"}}, 7}}}, "Shapes[1]");
    ExpectRejected({{"Shapes", {{{"Id", "dot"}, {"Tier", "Huge"}}}}}, "Shapes[0].Tier");
    ExpectRejected({{"Shapes", {{{"Id", "dot"}, {"Cells", {{0, 0, 0}}}}}}}, "Shapes[0].Cells[0]");
    ExpectRejected({{"Shapes", {{{"Id", "dot"}, {"CellColor", "red"}}}}}, "Shapes[0].CellColor");
    ExpectRejected({{"TierPayouts", {{{"GrandFlash", 1}}}}}, "TierPayouts[0].GrandFlash");
    ExpectRejected({{"Levels", {{{"GoalType", "Stars"}}}}}, "Levels[0].GoalType");
}

TEST_F(GameDataParserTest, ValuesOutsideTheDesignerRangesAreRejected)
{
    ExpectRejected({{"GridSize", 3}}, "GridSize");
    ExpectRejected({{"GridSize", -8}}, "GridSize");
    ExpectRejected({{"TierPayouts", {{{"FillGrand", 101}}}}}, "TierPayouts[0].FillGrand");
    ExpectRejected({{"TierPayouts", {{{"FillMini", -1}}}}}, "TierPayouts[0].FillMini");
    ExpectRejected({{"Levels", {{{"GoalValue", 0}}}}}, "Levels[0].GoalValue");
    ExpectRejected({{"Levels", {{{"TargetSpins", 0}}}}}, "Levels[0].TargetSpins");
    ExpectRejected({{"Levels", {{{"CoinReward", -1}}}}}, "Levels[0].CoinReward");
    ExpectRejected({{"Levels", {{{"GemBonus3Star", -30}}}}}, "Levels[0].GemBonus3Star");

    const json edges = {{"GridSize", 4}, {"TierPayouts", {{{"FillMini", 0}, {"FillGrand", 100}}}},
                        {"Levels", {{{"GoalValue", 1}, {"TargetSpins", 1}, {"CoinReward", 0}, {"GemBonus3Star", 0}}}}};
    EXPECT_NE(GameDataParser::Parse(edges, "GameData.json"), nullptr);
}

TEST_F(GameDataParserTest, ShippedGameDataHoldsWhatTheGameReliesOn)
{
    const std::string path = std::string(KELVARO_RESOURCES_DIR) + "/GameData.json";
    std::ifstream file(path);
    ASSERT_TRUE(file.is_open()) << path;
    const std::shared_ptr<GameData> data = GameDataParser::Parse(json::parse(file), path);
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
        EXPECT_TRUE(ids.insert(shape->Id).second) << "duplicate id " << shape->Id;
        EXPECT_GE(shape->Weight, 1) << shape->Id;
        powers.insert(shape->Power);
        tiers.insert(shape->Tier);
    }
    for (PowerType power : {PowerType::Bomb, PowerType::Gold, PowerType::Rainbow, PowerType::Zap}) {
        EXPECT_TRUE(powers.count(power)) << ToString(power);
    }
    for (Tier tier : tiers) {
        EXPECT_TRUE(data->GetPayout(tier).has_value()) << "no payout row for " << ToString(tier);
    }

    std::set<GoalType> goals;
    for (const LevelPtr& level : data->Levels) {
        ASSERT_NE(level, nullptr);
        EXPECT_GE(level->GoalValue, 1);
        EXPECT_GE(level->TargetSpins, 1);
        goals.insert(level->GoalType);
    }
    EXPECT_GE(data->Levels.size(), 30u);
    EXPECT_EQ(goals.size(), 5u);
    EXPECT_EQ(data->BetOptions, (std::vector<int>{1, 2, 3}));
}
