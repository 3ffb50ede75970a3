/*
 * Loads the Play scene off screen and checks its HUD by widget values, by the geometry of
 * rectangles and by pixels of rendered pictures. The fixture seeds the random numbers, loads the
 * scene and keeps its game manager, whose state the tests write directly. Written state reaches
 * the widgets through RenderAll, and the frames run after it give numbers and layouts time to
 * settle before they are measured. Rectangles are compared in world space, with a scale factor
 * where a widget's own units must be converted. Modals and the payout banner are opened by their
 * own show calls, without playing up to them.
 */
#include "Support/OffscreenPlayFixture.h"

#include "Core/GameState.h"
#include "Core/LevelDefinition.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Scenes/Play/PlayScene.h"
#include "UI/Hud/BetSelector.h"
#include "UI/Hud/BuyPowerButton.h"
#include "UI/Hud/GameOverModal.h"
#include "UI/Hud/HudController.h"
#include "UI/Hud/JackpotLadderController.h"
#include "UI/Hud/LevelBarController.h"
#include "UI/Hud/LevelUpModal.h"
#include "UI/Hud/MissionsPanel.h"
#include "UI/Hud/PayoutBannerController.h"
#include "UI/Hud/SpinButtonPulse.h"
#include "UI/Text/SpriteNumber.h"

#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace UiTest {
namespace {

using Kelvaro::Gameplay::GameManager;

// The whole "Play" screen with its HUD.
class PlayHudScreenshotTest : public GameplayTest::OffscreenPlayFixture {
protected:
    void SetUp() override
    {
        OffscreenPlayFixture::SetUp();
        // Seeded before the load, so random draws made while the scene is built start from the
        // same point in each test.
        Engine::Random::InitState(11);
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
        Frames(2);
        gm = GameManager::Instance();
    }

    // The part's rectangle in world space: lower left, upper left, upper right, lower right.
    static auto CornersOf(const Engine::Ref<Engine::Transform>& part)
    {
        // For a part that is not rotated, corner 2 minus corner 0 gives its width and height, and
        // y grows upwards.
        return Engine::RefCast<Engine::RectTransform>(part)->GetWorldCorners();
    }

    Engine::Ref<GameManager> gm;
};

TEST_F(PlayHudScreenshotTest, TheSceneWiresEveryHudWidgetAndShowsTheState)
{
    ASSERT_TRUE(gm);
    const Kelvaro::Gameplay::PlayViews& views = gm->views;
    // The references have different types, so each is turned into a plain bool to fit in one list.
    for (bool wired : {bool(views.hud), bool(views.jackpotLadder), bool(views.payoutBanner), bool(views.levelBar),
                       bool(views.levelUpModal), bool(views.missionsPanel), bool(views.betSelector),
                       bool(views.buyPowerButton), bool(views.gameOverModal)}) {
        EXPECT_TRUE(wired);
    }
    const Kelvaro::Core::GameState& state = *gm->State();
    // The expected texts are built from the live state, so other starting balances would not break
    // them; the energy cap of 30 is a fixed part of the text.
    EXPECT_EQ(gm->views.hud->levelText->text, "LVL " + std::to_string(state.CurrentLevel));
    EXPECT_EQ(gm->views.hud->energyText->text, std::to_string(state.Energy) + "/30");
    EXPECT_EQ(gm->views.hud->scoreNumber->Value(), state.Score);
    EXPECT_EQ(gm->views.hud->coinsNumber->Value(), state.Coins);
    EXPECT_FALSE(gm->views.hud->GoldDigits().empty());
    EXPECT_NE(gm->views.buyPowerButton->label->text.find("BUY POWER"), std::string::npos);
    EXPECT_EQ(gm->views.missionsPanel->rows[0].labelText->text, "SPIN THE REELS");
    EXPECT_FALSE(gm->views.levelBar->goalText->text.empty());
    EXPECT_EQ(gm->views.jackpotLadder->pills.size(), 4u);
    EXPECT_EQ(gm->views.jackpotLadder->pills[3].nameText->text, "GRAND");
    EXPECT_TRUE(Engine::GameObject::Find("SpinButton")->GetComponent<Kelvaro::UI::SpinButtonPulse>());
    // An alpha of zero means the popup is wired and present in the scene but not visible yet.
    EXPECT_FLOAT_EQ(gm->views.payoutBanner->group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(gm->views.gameOverModal->group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(gm->views.levelUpModal->group->alpha, 0.0f);
    // Popups, coin flights and confetti draw over the board, the HUD and the payout banner, but an
    // open modal stays on top of them.
    // Objects draw in hierarchy order: compare the sibling indices on the way down from the root.
    const auto drawOrder = [](Engine::Ref<Engine::Transform> part) {
        // Climbs from the part to the root and puts each index in front, so the path reads from
        // the root down. Vectors compare element by element: {0, 5, 9} comes before {0, 7},
        // because 5 against 7 decides. A parent comes before its children, being the shorter
        // prefix.
        std::vector<int> path;
        for (; part; part = part->Parent()) {
            path.insert(path.begin(), part->GetSiblingIndex());
        }
        return path;
    };
    const std::vector<int> fly = drawOrder(gm->views.flyLayer);
    EXPECT_GT(fly, drawOrder(gm->views.payoutBanner->GetTransform()));
    EXPECT_GT(fly, drawOrder(gm->views.hud->GetTransform()));
    EXPECT_LT(fly, drawOrder(gm->views.levelUpModal->GetTransform()));
    EXPECT_LT(fly, drawOrder(gm->views.gameOverModal->GetTransform()));
}

TEST_F(PlayHudScreenshotTest, TheHudDrawsItsDigitsPlatesAndControls)
{
    ASSERT_TRUE(gm);
    Kelvaro::Core::GameState& state = *gm->State();
    // A running streak and a waiting multiplier bring up the streak text and the "x3 NEXT" chip,
    // which are checked below.
    state.WinStreak = 2;
    state.PendingMult = 3;
    state.LevelProg = 1;
    state.Missions[0].Current = 6;
    for (Kelvaro::Core::JackpotState& meter : state.Jackpots) {
        // Fills each meter to a different share: tier number 0 gets one fifth of its maximum,
        // number 1 two fifths. Multiplying before dividing keeps whole numbers from rounding the
        // share down to zero.
        meter.Fill = meter.Max * (static_cast<int>(meter.Tier) + 1) / 5;
    }
    gm->RenderAll();
    Frames(60);
    EXPECT_TRUE(gm->views.hud->streakText->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(gm->views.hud->multChip->text, "x3 NEXT");
    auto picture = Screenshot("hud-play");
    ASSERT_TRUE(picture);

    // The score's gold digits fill part of the score number's rectangle.
    const auto corners =
        Engine::RefCast<Engine::RectTransform>(gm->views.hud->scoreNumber->GetTransform())->GetWorldCorners();
    int gold = 0;
    // World y grows upwards while picture rows count from the top, hence the flip below: world y 0
    // is read from row Height - 1.
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const Engine::Color c = picture->PixelAt(x, Height - 1 - y);
            // Strong red, fair green and little blue count as gold. White fails on its blue, so
            // plain light pixels do not add to the count.
            gold += c.r > 0.8f && c.g > 0.5f && c.b < 0.4f ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 100);

    // The active bet button is lit in its gold.
    const auto& lit = gm->views.betSelector->buttons[0];
    // Low on the button's left, inside its rounded corner and clear of its label.
    const auto face = lit.background->GetRectTransform()->GetWorldCorners();
    // The point lies 12% across and 25% up from the lower left: on a face 100 wide and 40 high,
    // that is 12 to the right and 10 up.
    const Engine::Vector2 inside{face[0].x + (face[2].x - face[0].x) * 0.12f, face[0].y + (face[1].y - face[0].y) * 0.25f};
    const Engine::Color bet = PixelAt(*picture, inside);
    EXPECT_NEAR(bet.r, Kelvaro::UI::BetSelector::ActiveBg.r, 0.05f);
    EXPECT_NEAR(bet.g, Kelvaro::UI::BetSelector::ActiveBg.g, 0.05f);

    EXPECT_GT(ColourCount(*picture, 0, 170, 4), 20u) << "the top of the screen carries the HUD";
}

// At the default window size nothing of the HUD runs into its neighbour: a four-digit token count
// stays right of its badge, the power price on the caption's line, the spin glow below the missions.
TEST_F(PlayHudScreenshotTest, TheHudKeepsItsPartsApartAtTheDefaultWindowSize)
{
    ASSERT_TRUE(gm);
    Kelvaro::Core::GameState& state = *gm->State();
    // The smallest count that needs a thousands separator, so the text has five characters to fit.
    state.LoyaltyTokens = 1000;
    state.Missions[1].Current = state.Missions[1].Goal;
    gm->RenderAll();
    Frames(30);

    const Engine::Ref<Engine::Text> tokens = gm->views.hud->tokensText;
    EXPECT_EQ(tokens->text, "1,000");
    // Both widths are in the text's own units, so no scale is needed; the half unit allows for
    // rounding in the layout.
    EXPECT_LE(tokens->Layout().Width(), tokens->GetRectTransform()->GetRect().width + 0.5f) << "the count stays inside its plate";

    const Engine::Ref<Engine::Text> power = gm->views.buyPowerButton->label;
    // A second line would mean that the price had wrapped below the caption.
    EXPECT_EQ(power->Layout().Lines().size(), 1u) << power->text;
    EXPECT_LE(power->Layout().Width(), power->GetRectTransform()->GetRect().width + 0.5f);

    const Engine::Ref<Engine::GameObject> spin = Engine::GameObject::Find("SpinButton");
    ASSERT_TRUE(spin);
    const auto spinCorners = CornersOf(spin->GetTransform());
    // World height over the rectangle's own height gives the scale. A button 240 high in the world
    // with a rectangle of 120 gives 2, so an outline distance of 6 reaches 12 world units.
    const float unit = (spinCorners[1].y - spinCorners[0].y) / Engine::RefCast<Engine::RectTransform>(spin->GetTransform())->GetRect().height;
    float glow = 0.0f;
    for (const Engine::Ref<Engine::Outline>& layer : spin->GetComponents<Engine::Outline>()) {
        // The vertical distance may be negative, so its size is taken; the layer that reaches
        // furthest sets the edge of the glow.
        glow = std::max(glow, std::abs(layer->effectDistance.y) * unit);
    }
    // Without any outline the reach would stay zero, and the comparison below would pass without
    // testing the glow.
    EXPECT_GT(glow, 0.0f);
    const float missionsBottom = CornersOf(gm->views.missionsPanel->GetTransform())[0].y;
    EXPECT_LT(spinCorners[1].y + glow, missionsBottom) << "the glow's top edge stays below the mission row";

    EXPECT_TRUE(Screenshot("hud-readable"));
}

// Balances in the millions (the gift cards cost 200,000 tokens and up) stay in their plates, right
// of their badges, and at a size that still reads.
TEST_F(PlayHudScreenshotTest, LargeBalancesStayInTheirPlatesAndReadable)
{
    ASSERT_TRUE(gm);
    Kelvaro::Core::GameState& state = *gm->State();
    // Longer counts first, so each row keeps hidden spare digits behind the shown ones.
    state.Coins = 123456789;
    state.Gems = 1234567;
    gm->RenderAll();
    Frames(60);
    // Coins go from nine digits to seven and gems from seven to five, so both rows now hold more
    // digit objects than they show.
    state.Coins = 1234567;
    state.Gems = 12345;
    state.LoyaltyTokens = 1000000;
    state.CurrentLevel = 123;
    gm->RenderAll();
    Frames(60);

    // The count's plate is the parent of the count's area.
    const auto badgeRightOf = [&](const Engine::Ref<Engine::Transform>& count) {
        // From the count up to its area, then to the plate, and down to the plate's badge; corner
        // 2 gives the badge's right edge.
        return CornersOf(count->Parent()->Parent()->Find("Badge"))[2].x;
    };
    for (const Engine::Ref<Kelvaro::UI::SpriteNumber>& number :
         {gm->views.hud->coinsNumber, gm->views.hud->gemsNumber}) {
        SCOPED_TRACE(number->GetGameObject()->Name());
        const Engine::Ref<Engine::Transform> row = number->GetTransform();
        const auto area = CornersOf(row->Parent());
        std::vector<Engine::Ref<Engine::Transform>> shown;
        for (int i = 0; i < row->ChildCount(); ++i) {
            // Hidden spares are left out, because the first and last entries of this list stand
            // for the visible edges of the number.
            if (row->GetChild(i)->GetGameObject()->ActiveSelf()) {
                shown.push_back(row->GetChild(i));
            }
        }
        ASSERT_FALSE(shown.empty());
        // Makes sure that the longer count did leave spares behind; otherwise the case this test
        // is about would not occur.
        ASSERT_LT(static_cast<int>(shown.size()), row->ChildCount()) << "a spare digit stays hidden";
        const auto first = CornersOf(shown.front());
        const auto last = CornersOf(shown.back());
        // Children run from left to right, so the first shown digit must clear the badge and the
        // last must end inside the area.
        EXPECT_GT(first[0].x, badgeRightOf(row));
        EXPECT_LE(last[2].x, area[2].x + 0.5f);
        const float digitHeight = first[1].y - first[0].y;
        // Turns the digit height, given in the widget's own units, into world units. With a height
        // of 40 and a scale of 2 the full size is 80, and 40 is the least that passes.
        const float unit = (area[1].y - area[0].y) / Engine::RefCast<Engine::RectTransform>(row->Parent())->GetRect().height;
        EXPECT_GE(digitHeight, 0.5f * number->digitHeight * unit) << "the digits shrink to no less than half their size";
    }
    for (const Engine::Ref<Engine::Text>& text : {gm->views.hud->tokensText, gm->views.hud->levelText}) {
        SCOPED_TRACE(text->text);
        EXPECT_EQ(text->Layout().Lines().size(), 1u);
        EXPECT_LE(text->Layout().Width(), text->GetRectTransform()->GetRect().width + 0.5f) << "the count stays inside its plate";
    }
    EXPECT_EQ(gm->views.hud->tokensText->text, "1,000,000");
    const Engine::Ref<Engine::Transform> tokens = gm->views.hud->tokensText->GetTransform();
    EXPECT_GT(CornersOf(tokens)[0].x, badgeRightOf(tokens));
    EXPECT_TRUE(Screenshot("hud-large-balances"));
}

// A window of another shape than the phone's keeps the play screen in one piece: the controls stay
// right under the missions and beside the spin button, and the top bar and controls stay on the
// screen, centred on it like the board.
TEST_F(PlayHudScreenshotTest, AWindowOfAnotherShapeKeepsThePlayScreenTogether)
{
    ASSERT_TRUE(gm);
    const Engine::Ref<Engine::GameObject> spin = Engine::GameObject::Find("SpinButton");
    const Engine::Ref<Engine::GameObject> back = Engine::GameObject::Find("BackButton");
    ASSERT_TRUE(spin && back);
    struct Measures {
        // The three gaps are divided by the canvas scale so that windows of different sizes can be
        // compared. The other values stay in screen units, as they are held against the window
        // itself.
        float missionsToSpin, betToSpin, spinToPower, boardCentre, screenCentre, left, right, top, bottom;
    };
    const auto measure = [&](int width, int height) {
        // The order matters: the size is set, the canvases are fitted to it, and a frame passes
        // before any corner is read. Reading earlier would measure the layout of the previous
        // window.
        Engine::Screen::SetSize(width, height);
        Engine::Canvas::FitAllToScreen();
        Frames(1);
        const float unit = Engine::Canvas::RootCanvasesInDrawOrder().front()->ScaleFactor();
        const auto spinRect = CornersOf(spin->GetTransform());
        const auto bet = CornersOf(gm->views.betSelector->GetTransform());
        const auto power = CornersOf(gm->views.buyPowerButton->GetTransform());
        const auto board = CornersOf(gm->views.gridController->GetTransform());
        // The values are matched to the fields by position. All are floats, so two swapped entries
        // would still compile.
        return Measures{(CornersOf(gm->views.missionsPanel->GetTransform())[0].y - spinRect[1].y) / unit,
                        (spinRect[0].x - bet[2].x) / unit,
                        (power[0].x - spinRect[2].x) / unit,
                        (board[0].x + board[2].x) * 0.5f,
                        width * 0.5f,
                        CornersOf(back->GetTransform())[0].x,
                        power[2].x,
                        CornersOf(back->GetTransform())[1].y,
                        spinRect[0].y};
    };
    // The phone-shaped window is measured first, as the reference for the gaps in the other
    // shapes.
    const Measures phone = measure(Width, Height);
    // A tall narrow window, one that is nearly square, and a small one.
    for (const auto& [width, height] : {std::pair{400, 1000}, std::pair{700, 800}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Measures shown = measure(width, height);
        EXPECT_NEAR(shown.missionsToSpin, phone.missionsToSpin, 1.0f);
        EXPECT_NEAR(shown.betToSpin, phone.betToSpin, 1.0f);
        EXPECT_NEAR(shown.spinToPower, phone.spinToPower, 1.0f);
        EXPECT_NEAR(shown.boardCentre, shown.screenCentre, 1.0f);
        // Equal margins make the two edges add up to the window's width: in a window 400 wide, 20
        // and 380 give 400. The sum counts a shift twice, hence the wider tolerance.
        EXPECT_NEAR(shown.left + shown.right, 2.0f * shown.screenCentre, 2.0f) << "the rows are centred";
        EXPECT_GE(shown.left, 0.0f);
        EXPECT_LE(shown.right, static_cast<float>(width));
        EXPECT_LE(shown.top, static_cast<float>(height));
        EXPECT_GE(shown.bottom, 0.0f);
    }
}

TEST_F(PlayHudScreenshotTest, ModalsDrawOverTheBoard)
{
    ASSERT_TRUE(gm);
    gm->views.gameOverModal->ShowFull(12345, 67890, false, false, 0, nullptr, nullptr, nullptr);
    Frames(1);
    auto picture = Screenshot("hud-gameover");
    ASSERT_TRUE(picture);
    Engine::Ref<Engine::Transform> panel = gm->views.gameOverModal->GetTransform()->Find("Panel");
    ASSERT_TRUE(panel);
    // Inside the panel's face, away from its texts.
    const Engine::Color face = PixelAt(*picture, (panel->Position() + Engine::Vector3(-190.0f, 140.0f, 0.0f)).XY());
    // The face is a dark blue, so a bright board showing through the panel would push these values
    // out of range.
    EXPECT_NEAR(face.b, 0.27f, 0.05f);
    EXPECT_NEAR(face.r, 0.12f, 0.05f);

    // Closes the first modal at once, so that it does not show in the level-up picture.
    gm->views.gameOverModal->HideImmediate();
    Kelvaro::Core::LevelDefinition level;
    level.Number = 3;
    level.Name = "Neon Alley";
    gm->views.levelUpModal->Show(level, 14, 2, 1500, 5, 20, nullptr);
    Frames(1);
    EXPECT_TRUE(Screenshot("hud-levelup"));
}

// The watch-ad button sits above PLAY AGAIN and the best score, which the modal moves low on its
// panel, all inside the panel's face and the watch-ad button well clear of the reel row under the panel.
TEST_F(PlayHudScreenshotTest, TheGameOverButtonsKeepClearOfTheBestScoreAndTheReels)
{
    ASSERT_TRUE(gm);
    // With the first flag set and a first callback given, the watch-ad button is expected to be on
    // show, unlike in a plain game over.
    gm->views.gameOverModal->ShowFull(1234567, 12345678, true, false, 0, [] {}, nullptr, nullptr);
    Frames(60);
    ASSERT_TRUE(gm->views.gameOverModal->reviveAdButton->GetGameObject()->ActiveSelf());
    const auto best = CornersOf(gm->views.gameOverModal->highScoreText->GetTransform());
    const auto ad = CornersOf(gm->views.gameOverModal->reviveAdButton->GetTransform());
    const auto restart = CornersOf(gm->views.gameOverModal->restartButton->GetTransform());
    const auto face = CornersOf(gm->views.gameOverModal->GetTransform()->Find("Panel")->Find("Face"));
    // The reels stand in one row, so the top edge of the first serves for the row.
    const auto reel = CornersOf(gm->views.reelRackController->reels[0]->GetTransform());
    // From the bottom up the order is best score, PLAY AGAIN, watch-ad button. Each check compares
    // the top of the lower part, corner 1, with the bottom of the upper one, corner 0.
    EXPECT_LT(best[1].y, restart[0].y);
    EXPECT_GT(ad[0].y, restart[1].y + 10.0f) << "a gap between PLAY AGAIN and the watch-ad button";
    EXPECT_GT(best[0].y, face[0].y + 5.0f) << "the best score stays inside the face";
    EXPECT_GT(ad[0].y, reel[1].y + 100.0f) << "the watch-ad button is clear of the reels";
    EXPECT_TRUE(Screenshot("hud-gameover-revive"));
}

// Without gems (fewer than three stars) the coin and token chips close up around the chips' centre
// instead of leaving the gem row empty.
TEST_F(PlayHudScreenshotTest, TheLevelUpChipsCloseUpOverAHiddenOne)
{
    ASSERT_TRUE(gm);
    Kelvaro::Core::LevelDefinition level;
    level.Number = 3;
    level.Name = "Pocket Money";
    const auto chipY = [](const Engine::Ref<Engine::GameObject>& chip) { return chip->GetTransform()->Position().y; };
    // The gem reward is the 0, which leaves the coin and token chips alone on the panel.
    gm->views.levelUpModal->Show(level, 9, 1, 1200, 0, 200, nullptr);
    Frames(3);
    ASSERT_FALSE(gm->views.levelUpModal->gemChipRoot->ActiveSelf());
    const float coin = chipY(gm->views.levelUpModal->coinChipRoot);
    const float token = chipY(gm->views.levelUpModal->tokenChipRoot);
    const float centre = gm->views.levelUpModal->coinChipRoot->GetTransform()->Parent()->Position().y;
    EXPECT_GT(coin, token);
    // Chips 30 above and 30 below the centre average to the centre itself; a pair pushed to one
    // side would not.
    EXPECT_NEAR((coin + token) / 2.0f, centre, 1.0f);
    EXPECT_TRUE(Screenshot("hud-levelup-two-chips"));
}

TEST_F(PlayHudScreenshotTest, TheBannerLaysItsPreviewsOutSideBySide)
{
    ASSERT_TRUE(gm);
    // A copy, so the sorting below leaves the order of the game's own shape list alone.
    std::vector<Kelvaro::Core::ShapePtr> shapes = gm->Data()->Shapes;
    ASSERT_GE(shapes.size(), 2u);
    // Puts the shapes with the most cells first, as large previews are the likeliest to run into
    // each other.
    std::sort(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) { return a->Cells.size() > b->Cells.size(); });
    // The banner's show is a routine that plays over several frames, so the manager has to run it.
    // Two different shapes are enough for three previews, because the first is used twice.
    gm->StartRoutine(gm->views.payoutBanner->Show({shapes[0]->Id, shapes[1]->Id, shapes[0]->Id}, "Grand Triple", 25000,
                                            Kelvaro::Core::Tier::Grand));
    Frames(20);
    // The later checks need a banner that is fully visible, neither still fading in nor already
    // fading out.
    ASSERT_FLOAT_EQ(gm->views.payoutBanner->group->alpha, 1.0f);
    Engine::Ref<Engine::RectTransform> container = gm->views.payoutBanner->shapesContainer;
    ASSERT_EQ(container->ChildCount(), 3);
    const float left = container->GetChild(0)->Position().x;
    const float middle = container->GetChild(1)->Position().x;
    const float right = container->GetChild(2)->Position().x;
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, right);
    // With three previews the middle one must sit on the container's own centre.
    EXPECT_NEAR(middle, container->Position().x, 1.0f) << "the row is centred";
    EXPECT_TRUE(Screenshot("hud-banner"));
}

} // namespace
} // namespace UiTest
