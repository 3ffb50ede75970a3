/*
 * Drives the payout banner through its whole show: texts, colour and shape previews are set at
 * once, then the group's alpha fades in, holds and fades out. The fixture builds the banner
 * asleep, wires its parts, wakes it and hands it two known shapes. RunShow starts the show from a
 * second component and sets a flag when it has ended. Timing is checked by counting frames, 60 to
 * the second.
 */
#include "Support/WidgetFixture.h"

#include "Core/GameData.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "UI/Hud/PayoutBannerController.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::Core::Tier;
using Kelvaro::UI::PayoutBannerController;

class PayoutBannerTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        banner = AddAsleep<PayoutBannerController>("Banner", {600.0f, 200.0f});
        host = AddToCanvas<Engine::Image>("Host");
        banner->group = banner->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        banner->background = MakeImage("Background", banner->GetTransform());
        banner->nameText = MakeText("Name");
        banner->coinText = MakeText("Coins");
        banner->shapesContainer = MakeRect("Shapes", banner->GetTransform(), {200.0f, 60.0f});
        banner->shapesContainer->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        // Woken after its parts are assigned, so that its start-up code finds them; the first test
        // relies on this for the hidden state.
        Wake(banner);

        auto data = std::make_shared<Kelvaro::Core::GameData>();
        // The two ids the banner can draw; other ids in the tests are unknown to it. Both get the
        // same cells, because the tests count previews and do not look at their form.
        for (const char* id : {"I3", "L4"}) {
            auto shape = std::make_shared<Kelvaro::Core::ShapeDefinition>();
            shape->Id = id;
            shape->Cells = {{0, 0}, {1, 0}, {0, 1}};
            data->Shapes.push_back(shape);
        }
        banner->SetData(data);
    }

    // Runs the banner as the game manager does: a routine of another component waits on it.
    void RunShow(std::array<std::string, 3> ids, std::string name, int coins, Tier tier)
    {
        Engine::Ref<PayoutBannerController> target = banner;
        // The lambda captures nothing and takes all it needs as parameters. A coroutine keeps its
        // parameters in its own frame, but captures would go with the lambda object, which ends
        // with this statement while the routine is still running.
        host->StartRoutine([](Engine::Ref<PayoutBannerController> b, std::array<std::string, 3> i, std::string n, int c,
                              Tier t, bool* done) -> Engine::Routine {
            co_await b->Show(std::move(i), std::move(n), c, t);
            *done = true;
        }(target, std::move(ids), std::move(name), coins, tier, &finished));
    }

    Engine::Ref<PayoutBannerController> banner;
    // Owns the waiting routine, so that it can still run and finish when the banner itself is
    // inactive.
    Engine::Ref<Engine::Image> host;
    // Set when a show has ended and not reset within a test.
    bool finished = false;
};

TEST_F(PayoutBannerTest, StartsHidden)
{
    EXPECT_FLOAT_EQ(banner->group->alpha, 0.0f);
}

TEST_F(PayoutBannerTest, TierColoursFollowTheTable)
{
    struct Case {
        int tier;
        Engine::Color color;
    };
    // The numbers are cast to the tier, so values beyond the named ones can be tried: 5 shares the
    // colour of 4, 6 and 9 take the major colour, and 12 and -1 end at the pair colour.
    const Case cases[] = {
        {0, PayoutBannerController::ColorMini},   {1, PayoutBannerController::ColorMinor},
        {2, PayoutBannerController::ColorMajor},  {3, PayoutBannerController::ColorMega},
        {4, PayoutBannerController::ColorGrand},  {5, PayoutBannerController::ColorGrand},
        {6, PayoutBannerController::ColorMajor},  {9, PayoutBannerController::ColorMajor},
        {12, PayoutBannerController::ColorPair},  {-1, PayoutBannerController::ColorPair},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PayoutBannerController::ColorFor(static_cast<Tier>(c.tier)), c.color) << c.tier;
    }
    EXPECT_NEAR(PayoutBannerController::ColorMajor.r, 200.0f / 255.0f, 1e-6f);
}

TEST_F(PayoutBannerTest, SequenceFadesInHoldsAndFadesOutOverTwoPointTwoSeconds)
{
    RunShow({"I3", "L4", "I3"}, "grand jackpot", 12345, Tier::Grand);
    EXPECT_EQ(banner->nameText->text, "GRAND JACKPOT");
    EXPECT_EQ(banner->coinText->text, "+12,345");
    EXPECT_EQ(banner->background->color, PayoutBannerController::ColorGrand);
    EXPECT_TRUE(banner->IsShowing());

    // Half the alpha after 6 frames means a fade of about 12 frames, or 0.2 seconds. Seven frames
    // later it is complete, and 100 more still lie within the hold.
    Frames(6);
    EXPECT_NEAR(banner->group->alpha, 0.5f, 0.02f) << "fading in";
    Frames(7);
    EXPECT_FLOAT_EQ(banner->group->alpha, 1.0f);
    Frames(100);
    EXPECT_FLOAT_EQ(banner->group->alpha, 1.0f) << "holding";
    // The frames already run: 6 + 7 + 100. The full show takes about 132 of them, 0.2 + 1.8 + 0.2
    // seconds, and the limit of 200 ends the loop if the banner does not finish.
    int frames = 113;
    while (!finished && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(banner->group->alpha, 0.0f);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_NEAR(frames / 60.0f, 2.2f, 3.0f / 60.0f);
}

TEST_F(PayoutBannerTest, PreviewsAreDrawnForKnownShapesOnly)
{
    // The unknown id in the middle is left out without an empty slot, so three ids give two
    // previews.
    RunShow({"I3", "nope", "L4"}, "x", 0, Tier::Mini);
    EXPECT_EQ(ChildNames(banner->shapesContainer), (std::vector<std::string>{"ShapeSlot", "ShapeSlot"}));
    EXPECT_EQ(banner->coinText->text, "+0");

    RunShow({"a", "b", "c"}, "", 1, Tier::Mini);
    // None of the new ids is known, so what is counted here could only be left from the first
    // show. No frame has run since, so the old previews must go at the call itself.
    EXPECT_EQ(LiveChildCount(banner->shapesContainer), 0) << "the earlier previews go";
    Frames(200);
    EXPECT_TRUE(finished);
}

TEST_F(PayoutBannerTest, ASecondShowRestartsFromTheAlphaReached)
{
    RunShow({"I3", "I3", "I3"}, "first", 1, Tier::Mini);
    Frames(6);
    // About half faded in. The second show has to go on from here, as a fall back to 0 would be
    // seen as a flicker.
    const float reached = banner->group->alpha;
    RunShow({"L4", "L4", "L4"}, "second", 2, Tier::Mega);
    EXPECT_EQ(banner->nameText->text, "SECOND");
    EXPECT_GE(banner->group->alpha, reached);
    Frames(1);
    EXPECT_GT(banner->group->alpha, reached);
}

TEST_F(PayoutBannerTest, InactiveBannerEndsAtOnceAndChangesNothing)
{
    banner->GetGameObject()->SetActive(false);
    banner->nameText->text = "old";
    RunShow({"I3", "I3", "I3"}, "new", 5, Tier::Grand);
    // One frame is enough for the waiting routine to end, because an inactive banner returns
    // without fading or holding.
    Frames(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(banner->nameText->text, "old");
}

TEST_F(PayoutBannerTest, ZeroFadeShowsAndHidesAtOnceAroundTheHold)
{
    // A fade of no length must not leave a value between 0 and 1, nor one that is not a number;
    // the check in the loop would catch both.
    banner->fadeSeconds = 0.0f;
    RunShow({"I3", "I3", "I3"}, "x", 5, Tier::Grand);
    int shownFrames = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float alpha = banner->group->alpha;
        EXPECT_TRUE(alpha == 0.0f || alpha == 1.0f) << alpha;
        shownFrames += alpha == 1.0f ? 1 : 0;
    }
    EXPECT_TRUE(finished);
    // What remains of the 2.2 seconds without the two fades is 1.8 seconds, or 108 frames. The 150
    // frames run are enough to see it end.
    EXPECT_NEAR(shownFrames, 108, 2) << "only the hold";
}

} // namespace
} // namespace UiTest
