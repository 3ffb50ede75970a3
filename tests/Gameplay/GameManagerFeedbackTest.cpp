/*
 * Checks what the player sees after a payout or a cleared line: how many coins fly, which texts
 * float and how much confetti bursts. Each test sets the game state, triggers one payout or places
 * a piece that completes rows, and then counts or reads the children of the fly layer. Coins stay
 * there for the whole test, so they are counted as a difference, while texts and confetti from an
 * earlier case are given time to vanish.
 */
#include "PlayBoardLayoutFixture.h"

#include "Core/JackpotState.h"
#include "Core/JackpotTier.h"
#include "Effects/Feedback/CoinFlyController.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::JackpotTier;
using Core::Tier;
using Engine::Color;

// The board screen with coin flights into a counter and no HUD, so scores float as plain texts that
// drift; coins take long enough to travel that every coin of a payout is still on its way when counted.
class GameManagerFeedbackTest : public PlayBoardLayoutFixture {
protected:
    // A copy of what a floating text showed, which stays readable after the text itself is gone.
    struct Floating {
        std::string text;
        Color color;
        int size = 0;
    };

    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        BuildScreen(MakeFeedbackData());
        Engine::Ref<Effects::CoinFlyController> coins =
            Engine::GameObject::Create("CoinFly")->AddComponent<Effects::CoinFlyController>();
        coins->flyLayer = gm->views.flyLayer;
        coins->target = gm->views.flyLayer;
        coins->travelSeconds = 100.0f;
        // No single payout here is expected to fly more than 22 coins, so this cap never decides a
        // count.
        coins->maxCoins = 100;
        gm->views.coinFly = coins;
        Frames(1);
        gm->State()->Coins = 1'000'000;
        // Clears fill the meters; none pays out (and flies its own coins) within a test.
        for (Core::JackpotState& meter : gm->State()->Jackpots) {
            meter.Max = 1'000'000;
        }
    }

    // Shapes of every triple tier with payout rows that fill no jackpot meter.
    static std::shared_ptr<Core::GameData> MakeFeedbackData()
    {
        std::shared_ptr<Core::GameData> data = MakeData();
        data->Shapes.push_back(MakeShape("mega", {{0, 0}}, Tier::Mega, 0));
        data->Shapes.push_back(MakeShape("grand", {{0, 0}}, Tier::Grand, 0));
        data->Shapes.push_back(MakeShape("minor", {{0, 0}}, Tier::Minor, 0));
        Core::TierPayout row;
        row.Coins = 100;
        row.Multiplier = 1;
        // The rows from the base data are replaced. Each tier pays the same 100 coins, so
        // differences in the number of flown coins come from the tier and not from the amount.
        data->TierPayouts.clear();
        for (Tier tier : {Tier::Mini, Tier::Minor, Tier::Major, Tier::Mega, Tier::Grand}) {
            row.Tier = tier;
            data->TierPayouts.push_back(row);
        }
        return data;
    }

    int Under(const std::string& name) const
    {
        int count = 0;
        for (int i = 0; i < gm->views.flyLayer->ChildCount(); ++i) {
            const Engine::Ref<Engine::GameObject> child = gm->views.flyLayer->GetChild(i)->GetGameObject();
            // A destroyed object can still be a child until its removal is carried out, so those
            // waiting for it are not counted.
            count += child->Name() == name && !child->IsPendingDestroy() ? 1 : 0;
        }
        return count;
    }

    // Coins flown by the action, once every staggered coin has set off.
    int CoinsFlownBy(const std::function<void()>& action)
    {
        // Coins from earlier actions are still in flight, so only the difference belongs to this
        // one.
        const int before = Under("Coin");
        action();
        Seconds(1.2f);
        return Under("Coin") - before;
    }

    std::vector<Floating> Texts() const
    {
        std::vector<Floating> texts;
        for (const Engine::Ref<Engine::Text>& text : gm->views.flyLayer->GetComponentsInChildren<Engine::Text>()) {
            texts.push_back({text->text, text->color, text->fontSize});
        }
        return texts;
    }

    // Finds the first floating text with exactly these words, or null.
    const Floating* TextOf(const std::string& wanted) const
    {
        // Static so that the returned pointer stays valid after the call. The next call replaces
        // the list, so use one result before asking for another.
        static std::vector<Floating> texts;
        texts = Texts();
        for (const Floating& text : texts) {
            if (text.text == wanted) {
                return &text;
            }
        }
        return nullptr;
    }

    // Fills the row's eight columns except freeX; a freeX outside 0 to 7 would fill the whole row.
    void FillRowExcept(int y, int freeX)
    {
        for (int x = 0; x < 8; ++x) {
            if (x != freeX) {
                FillSquare(x, y);
            }
        }
    }

    // Fills rows 0 .. lines - 1 but for column 7, and places a vertical bar there that completes them all.
    void ClearLines(int lines, int slot = 0)
    {
        std::vector<Core::Int2> cells;
        for (int y = 0; y < lines; ++y) {
            FillRowExcept(y, 7);
            // The bar's cells are relative to its origin, so placing it at (7, 0) puts them in
            // column 7 of each prepared row. For two lines these are (7, 0) and (7, 1).
            cells.push_back({0, y});
        }
        auto shape = MakeShape("bar" + std::to_string(lines) + "v", cells, Tier::Mini, 0);
        gm->State()->Pieces[static_cast<std::size_t>(slot)] = Core::Piece::From(shape);
        gm->State()->SelectedIdx = slot;
        // The piece must be in its slot and selected before this call, which places the selected
        // piece.
        gm->TryPlaceAt(7, 0);
    }
};

TEST_F(GameManagerFeedbackTest, EachPayoutFliesItsCountOfCoins)
{
    struct Case {
        const char* name;
        std::function<void(Gameplay::GameManager&)> pay;
        int coins;
    };
    // Returns an action that resolves three matching ids. The id is captured as a pointer, which
    // is fine for string literals because they live as long as the program.
    const auto triple = [](const char* id) {
        return [id](Gameplay::GameManager& manager) { manager.StartRoutine(manager.ResolveMatchRoutine({id, id, id})); };
    };
    const auto jackpot = [](JackpotTier tier) {
        return [tier](Gameplay::GameManager& manager) { manager.PayoutJackpotTier(tier); };
    };
    const Case cases[] = {
        {"pair", [](Gameplay::GameManager& manager) { manager.StartRoutine(manager.ResolveMatchRoutine({"dot", "dot", "bar3"})); }, 5},
        {"power spin", [](Gameplay::GameManager& manager) { manager.BuyPowerSpin(); }, 8},
        {"mini triple", triple("dot"), 8},
        {"minor triple", triple("minor"), 8},
        {"major triple", triple("bar3"), 12},
        {"mega triple", triple("mega"), 16},
        {"grand triple", triple("grand"), 22},
        {"mini jackpot", jackpot(JackpotTier::Mini), 10},
        {"minor jackpot", jackpot(JackpotTier::Minor), 10},
        {"major jackpot", jackpot(JackpotTier::Major), 14},
        {"grand jackpot", jackpot(JackpotTier::Grand), 20},
    };
    for (const Case& c : cases) {
        // Each case starts with no forced power spin pending, whatever the case before it left.
        gm->State()->NextSpinForcedPower = false;
        EXPECT_EQ(CoinsFlownBy([&] { c.pay(*gm); }), c.coins) << c.name;
    }
}

TEST_F(GameManagerFeedbackTest, AOneLineClearFloatsItsPointsWithEightConfettiPerCell)
{
    const int coinsBefore = Under("Coin");
    ClearLines(1);
    const Floating* points = TextOf("+18");
    ASSERT_TRUE(points);
    EXPECT_EQ(points->color, Color::White());
    EXPECT_EQ(points->size, 64);
    // One row has eight cells with eight pieces of confetti each, 64 in all.
    EXPECT_EQ(Under("Confetti"), 8 * 8) << "no centre burst for one line";
    Seconds(1.2f);
    EXPECT_EQ(Under("Coin") - coinsBefore, 7);
}

TEST_F(GameManagerFeedbackTest, LinesClearedSetTheCaptionColourSizeConfettiAndCoins)
{
    struct Case {
        int lines;
        int mult;
        std::string label;
        Color color;
        int size;
        int confetti;
        int coins;
    };
    const Color hot{1.0f, 0.55f, 0.25f, 1.0f};
    // The number in the caption is the count of lines and not the multiplier: three lines at
    // multiplier 1 read "x3". Confetti is a share for each cell plus a centre burst, so two lines
    // give 9 for each of 16 cells plus 18, which is 162.
    const Case cases[] = {
        {2, 2, "x2 CLEAR +84", Color::White(), 72, 9 * 16 + 18, 10},
        {3, 1, "x3 CLEAR +70", hot, 72, 10 * 24 + 28, 13},
        {5, 1, "BIG CLEAR! +130", hot, 80, 12 * 40 + 42, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        gm->Grid()->Clear();
        // Confetti is counted without subtracting, so that of the case before must be gone first,
        // and so must its texts.
        Seconds(2.0f);
        gm->State()->PendingMult = c.mult;
        // The multiplier is set for a single use and the chain count is zeroed, so neither a
        // leftover multiplier nor a combo changes the points.
        gm->State()->PendingMultUses = 1;
        gm->State()->ChainsThisTray = 0;
        const int coinsBefore = Under("Coin");
        ClearLines(c.lines);
        const Floating* label = TextOf(c.label);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(label->size, c.size);
        EXPECT_EQ(Under("Confetti"), c.confetti);
        Seconds(1.2f);
        EXPECT_EQ(Under("Coin") - coinsBefore, c.coins);
    }
}

TEST_F(GameManagerFeedbackTest, ComboClearsShowTheirBonusBigTextAndPraise)
{
    struct Case {
        int chainsBefore;
        std::string bonus;
        Color bonusColor;
        std::string big;
        Color bigColor;
        int bigSize;
        std::string praise;
        Color praiseColor;
        int praiseSize;
    };
    // The combo shown is two more than the chains set beforehand: 1 gives "COMBO 3". With each
    // step the big text grows by 20 and the praise by 8, while the bonus stays at 64.
    const Case cases[] = {
        {1, "×3 BONUS!", {1, 0.55f, 0.2f, 1}, "COMBO 3", {1, 0.92f, 0.3f, 1}, 200, "GOOD!", {1, 1, 0.6f, 1}, 56},
        {2, "×4 BONUS!", {1, 0.3f, 0.3f, 1}, "COMBO 4", {1, 0.55f, 0.2f, 1}, 220, "GOOD JOB!", {1, 0.85f, 0.2f, 1}, 64},
        {3, "×5 BONUS!", {1, 0.3f, 0.3f, 1}, "COMBO 5", {1, 0.3f, 0.3f, 1}, 240, "AWESOME!", {1, 0.55f, 0.1f, 1}, 72},
        {4, "×6 BONUS!", {1, 0.3f, 0.3f, 1}, "COMBO 6", {1, 0.2f, 0.6f, 1}, 260, "INCREDIBLE!", {1, 0.3f, 0.3f, 1}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big);
        gm->Grid()->Clear();
        Seconds(2.0f);
        gm->State()->ChainsThisTray = c.chainsBefore;
        Deal(1, "dot");
        const int coinsBefore = Under("Coin");
        ClearLines(1);
        for (const auto& [text, color, size] : {std::tuple{c.bonus, c.bonusColor, 64}, std::tuple{c.big, c.bigColor, c.bigSize},
                                                std::tuple{c.praise, c.praiseColor, c.praiseSize}}) {
            // Each result is checked before the next lookup, which overwrites the list it points
            // into.
            const Floating* shown = TextOf(text);
            ASSERT_TRUE(shown) << text;
            EXPECT_EQ(shown->color, color) << text;
            EXPECT_EQ(shown->size, size) << text;
        }
        Seconds(1.2f);
        EXPECT_EQ(Under("Coin") - coinsBefore, 7 + 12) << "the line's coins and the combo's";
    }
}

} // namespace
} // namespace GameplayTest
