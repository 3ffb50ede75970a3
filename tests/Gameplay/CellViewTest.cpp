/*
 * Checks how one board square looks and moves: its colour, sprite and power mark, the pulsing
 * preview, the clear flash and the placement bounce. SetCell paints the look, FreezeForClear holds
 * it, and the flash releases the hold when it ends and leaves the square empty. Tests call the
 * view directly, then advance frames or seconds so that its animations run, and read the results
 * from the scene parts. The empty colour is static and shared by all views, so the fixture sets it
 * before and after each test.
 */
#include "Support/GameManagerFixture.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/CellView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::PowerType;
using Engine::Color;
using Engine::Ref;
using Gameplay::CellView;

// The parent is set with false so that the child keeps its local placement instead of its place in
// the world.
Ref<Engine::Image> ChildImage(const std::string& name, const Ref<Engine::Transform>& parent)
{
    Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    image->GetTransform()->SetParent(parent, false);
    return image;
}

std::shared_ptr<const Engine::Sprite> MakeSprite(const char* name)
{
    return Engine::Sprite::FromPixels(1, 1, {Color::White()}, name);
}

// The default colour is the one tests expect on the background of a plain cell, so change it there
// as well.
Core::Cell MakeCell(PowerType power, Color color = Color(0.2f, 0.6f, 0.9f))
{
    Core::Cell cell;
    cell.Color = color;
    cell.Power = power;
    cell.ShapeId = "dot";
    return cell;
}

// One cell view with every scene part present unless a test removes it.
class CellViewTest : public GameManagerFixture {
protected:
    // Builds the view by hand and wires each part that a scene would supply. The three callbacks
    // are null because only the pointer test needs them, and that test calls Init again with its
    // own.
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        CellView::SetEmptyColor({0.22f, 0.18f, 0.45f, 1.0f});
        Ref<Engine::GameObject> object = Engine::GameObject::Create("Cell");
        Ref<Engine::Image> background = object->AddComponent<Engine::Image>();
        const Ref<Engine::Transform> root = object->GetTransform();
        view = object->AddComponent<CellView>();
        view->background = background;
        view->highlightOverlay = ChildImage("Highlight", root)->GetGameObject();
        view->shadowOverlay = ChildImage("Shadow", root)->GetGameObject();
        view->powerIcon = ChildImage("PowerIcon", root);
        // The glyph needs a Text, so it can't come from ChildImage and is parented here.
        view->powerIconText = Engine::GameObject::Create("Glyph")->AddComponent<Engine::Text>();
        view->powerIconText->GetTransform()->SetParent(root, false);
        view->preview = ChildImage("Preview", root);
        view->Init(2, 5, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        CellView::SetEmptyColor({0.22f, 0.18f, 0.45f, 1.0f});
        GameManagerFixture::TearDown();
    }

    // True only when both overlays are active.
    bool OverlaysShown() const
    {
        return view->highlightOverlay->ActiveSelf() && view->shadowOverlay->ActiveSelf();
    }
    bool GlyphShown() const { return view->powerIconText->GetGameObject()->ActiveSelf(); }
    // The clear flash's cover while it shows.
    Ref<Engine::Transform> FlashOverlay() const
    {
        // The overlay is looked up by name and may not exist before the first flash. A missing one
        // and an inactive one both give an empty reference, so callers can test for "not showing"
        // in one step.
        Ref<Engine::Transform> overlay = view->GetTransform()->Find(CellView::ClearFlashName);
        return overlay && overlay->GetGameObject()->ActiveSelf() ? overlay : Ref<Engine::Transform>();
    }

    Ref<CellView> view;
};

TEST_F(CellViewTest, LookFollowsTheCellAndItsPowerMark)
{
    struct LookCase {
        const char* name;
        std::optional<Core::Cell> cell;
        bool withSquareSprite;
        bool withIconSprite;
        // Names the view's sprite field that the background must show, or null where no square
        // sprite is expected.
        std::shared_ptr<const Engine::Sprite> CellView::*squareField;
        Color expectedColor;
        bool expectsSprite;
        bool overlays;
        bool icon;
        const char* glyph;
    };
    const Color plain(0.2f, 0.6f, 0.9f);
    // The rows also fix which mark wins. A square sprite comes first and is painted white so that
    // no tint colours it, even when an icon sprite exists too. Next comes the icon over the tint,
    // and last the letter over the tint. Overlays show on each filled cell and not on the empty
    // one.
    const LookCase cases[] = {
        {"empty", std::nullopt, false, false, nullptr, CellView::EmptyColor, false, false, false, nullptr},
        {"plain", MakeCell(PowerType::None), false, false, nullptr, plain, false, true, false, nullptr},
        {"bomb glyph", MakeCell(PowerType::Bomb), false, false, nullptr, CellView::TintBomb, false, true, false, "B"},
        {"gold glyph", MakeCell(PowerType::Gold), false, false, nullptr, CellView::TintGold, false, true, false, "G"},
        {"rainbow glyph", MakeCell(PowerType::Rainbow), false, false, nullptr, CellView::TintRainbow, false, true, false,
         "R"},
        {"zap glyph", MakeCell(PowerType::Zap), false, false, nullptr, CellView::TintZap, false, true, false, "Z"},
        {"bomb icon", MakeCell(PowerType::Bomb), false, true, nullptr, CellView::TintBomb, false, true, true, nullptr},
        {"bomb square", MakeCell(PowerType::Bomb), true, true, &CellView::squareBomb, Color::White(), true, true, false,
         nullptr},
        {"zap square", MakeCell(PowerType::Zap), true, false, &CellView::squareZap, Color::White(), true, true, false,
         nullptr},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->squareBomb = c.withSquareSprite ? MakeSprite("square") : nullptr;
        // Both fields share one sprite, so a row can use either power without a further flag.
        view->squareZap = view->squareBomb;
        view->spriteBomb = c.withIconSprite ? MakeSprite("icon") : nullptr;
        // Emptying the square first means that each row starts from the same look and can't pass
        // on what the row before left behind.
        view->SetCell(std::nullopt);

        view->SetCell(c.cell);

        EXPECT_EQ(view->background->color, c.expectedColor);
        EXPECT_EQ(view->background->sprite != nullptr, c.expectsSprite);
        if (c.squareField != nullptr) {
            EXPECT_EQ(view->background->sprite, (*view).*c.squareField);
        }
        EXPECT_EQ(OverlaysShown(), c.overlays);
        EXPECT_EQ(view->powerIcon->Enabled(), c.icon);
        EXPECT_EQ(GlyphShown(), c.glyph != nullptr);
        if (c.glyph != nullptr) {
            EXPECT_EQ(view->powerIconText->text, c.glyph);
        }
    }
}

TEST_F(CellViewTest, PowerCellWithoutSquareIconOrGlyphShowsTheTintAloneAndLeavesTheIcon)
{
    // With no sprites and no text part, the tint is all that can mark the power. The icon is
    // switched on beforehand to show that this path doesn't touch it.
    view->powerIconText = {};
    view->powerIcon->SetEnabled(true);

    view->SetCell(MakeCell(PowerType::Gold));

    EXPECT_EQ(view->background->color, CellView::TintGold);
    EXPECT_TRUE(view->powerIcon->Enabled());
    EXPECT_EQ(view->TintForPower(PowerType::None), CellView::EmptyColor);
}

TEST_F(CellViewTest, FrozenViewIgnoresLookUpdatesUntilItsFlashEnds)
{
    view->SetCell(MakeCell(PowerType::None));
    view->FreezeForClear();

    // Neither emptying nor refilling the square repaints it while it is frozen; the colour from
    // before the freeze stays.
    view->SetCell(std::nullopt);
    EXPECT_EQ(view->background->color, Color(0.2f, 0.6f, 0.9f));
    view->SetCell(MakeCell(PowerType::Bomb));
    EXPECT_EQ(view->background->color, Color(0.2f, 0.6f, 0.9f));

    view->PlayClearFlash();
    Seconds(0.3f);
    EXPECT_FALSE(view->IsFrozen());
    // The bomb set during the freeze isn't painted afterwards: a finished flash leaves the square
    // empty.
    EXPECT_EQ(view->background->color, CellView::EmptyColor);
}

TEST_F(CellViewTest, NewEmptyColourRepaintsNothingUntilTheNextEmptyPaint)
{
    const Color before = view->background->color;
    // This changes only the stored colour. Squares already painted keep theirs until SetCell
    // empties them again.
    CellView::SetEmptyColor({0.1f, 0.4f, 0.2f, 1.0f});
    EXPECT_EQ(view->background->color, before);
    view->SetCell(std::nullopt);
    EXPECT_EQ(view->background->color, Color(0.1f, 0.4f, 0.2f, 1.0f));
}

TEST_F(CellViewTest, ClearPulseRunsOnUnscaledTimeAndASecondCallKeepsTheFirstPulse)
{
    view->SetClearPreview();
    ASSERT_TRUE(view->preview->Enabled());
    // With the time scale at zero, scaled time stands still, so a change in colour or size after
    // these frames proves that the pulse runs on unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    Frames(6);
    const Color pulsed = view->preview->color;
    EXPECT_NE(pulsed, Color::White());
    EXPECT_GT(view->preview->GetTransform()->LocalScale().x, 1.0f);

    view->SetClearPreview();
    Frames(1);
    // Restarting would have tweened from the current colour again; the running pulse moves on.
    EXPECT_NE(view->preview->color, pulsed);
    // The time scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

// The colour pulse starts each round again from its first colour; the scale pulse swings back and forth.
TEST_F(CellViewTest, ClearPulseColoursStartOverEachRoundWhileItsScaleSwingsBack)
{
    constexpr int ColourRoundFrames = 45;
    constexpr int ScaleSwingFrames = 18;
    // Compares with a tolerance, because colours reached through a different number of frame steps
    // may differ in their last digits.
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
               std::abs(a.a - b.a) < 1e-3f;
    };
    view->SetClearPreview();
    Frames(6);
    const float swingingOut = view->preview->GetTransform()->LocalScale().x;
    // 6 + 24 makes frame 30, six frames before the full swing of 36 ends. That mirrors frame 6, so
    // the scale must match.
    Frames(2 * ScaleSwingFrames - 12);
    EXPECT_NEAR(view->preview->GetTransform()->LocalScale().x, swingingOut, 1e-3f) << "the same scale on the way back";

    // 21 more frames lead to frame 51, six into the second colour round, and 45 more to frame 96,
    // six into the third. Had the colours swung back, one of the two would be six frames from the
    // end of its path and they would differ.
    Frames(ColourRoundFrames - 24);
    const Color secondRound = view->preview->color;
    Frames(ColourRoundFrames);
    EXPECT_TRUE(near(view->preview->color, secondRound)) << "the third round repeats the second, not its reverse";
}

TEST_F(CellViewTest, AThemePaintsPlainCellsButNeverAPowerCell)
{
    Engine::GameObject::Create(Effects::ThemeManager::ObjectName)->AddComponent<Effects::ThemeManager>();
    // The plain cell comes first so that the background holds a theme sprite, which each power
    // cell must then remove.
    view->SetCell(MakeCell(PowerType::None));
    ASSERT_TRUE(view->background->sprite) << "the equipped theme paints a plain cell";
    for (const auto& [power, tint] : {std::pair{PowerType::Bomb, CellView::TintBomb}, std::pair{PowerType::Gold, CellView::TintGold},
                                      std::pair{PowerType::Rainbow, CellView::TintRainbow},
                                      std::pair{PowerType::Zap, CellView::TintZap}}) {
        view->SetCell(MakeCell(power));
        EXPECT_FALSE(view->background->sprite);
        EXPECT_EQ(view->background->color, tint);
    }
}

TEST_F(CellViewTest, PlacementTintStopsTheColourPulseButNotTheScalePulse)
{
    view->SetClearPreview();
    Frames(3);
    // The placement tint takes over the colour. If the colour pulse were still running, the next
    // three frames would paint over it.
    view->SetPreview(false);
    Frames(3);

    EXPECT_EQ(view->preview->color, CellView::PreviewBad);
    EXPECT_GT(view->preview->GetTransform()->LocalScale().x, 1.0f);

    view->ClearPreview();
    EXPECT_FALSE(view->preview->Enabled());
    EXPECT_EQ(view->preview->GetTransform()->LocalScale(), Engine::Vector3::One());
    // The extra frames would show a scale pulse that outlived ClearPreview, since it would move
    // the scale away from one again.
    Frames(3);
    EXPECT_EQ(view->preview->GetTransform()->LocalScale(), Engine::Vector3::One());
}

TEST_F(CellViewTest, ClearFlashCoversTheSquareThenLeavesItEmptyAtItsBaseScale)
{
    view->SetCell(MakeCell(PowerType::None));
    view->FreezeForClear();

    view->PlayClearFlash();

    Ref<Engine::Transform> overlay = FlashOverlay();
    ASSERT_TRUE(overlay);
    // The overlay must be the last child to be drawn over the other parts. It starts fully
    // transparent and takes no raycasts, so pointers still reach the square.
    EXPECT_EQ(overlay->GetSiblingIndex(), view->GetTransform()->ChildCount() - 1);
    EXPECT_FLOAT_EQ(overlay->GetGameObject()->GetComponent<Engine::Image>()->color.a, 0.0f);
    EXPECT_FALSE(overlay->GetGameObject()->GetComponent<Engine::Image>()->raycastTarget);

    // At 0.1 seconds the square is swollen; by 0.3 seconds the flash is over and scale, rotation
    // and colour have settled.
    Seconds(0.1f);
    EXPECT_GT(view->GetTransform()->LocalScale().x, 1.0f);
    Seconds(0.2f);
    EXPECT_FALSE(FlashOverlay());
    EXPECT_EQ(view->GetTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalRotationZ(), 0.0f);
    EXPECT_EQ(view->background->color, CellView::EmptyColor);
    EXPECT_FALSE(view->IsFrozen());

    // The next flash covers the square with the same overlay, on top again and clear at first.
    ChildImage("Later", view->GetTransform());
    view->PlayClearFlash();
    EXPECT_EQ(FlashOverlay(), overlay);
    // A child was added after the first flash, so the reused overlay has to be moved to the end
    // again.
    EXPECT_EQ(overlay->GetSiblingIndex(), view->GetTransform()->ChildCount() - 1);
    EXPECT_FLOAT_EQ(overlay->GetGameObject()->GetComponent<Engine::Image>()->color.a, 0.0f);
}

TEST_F(CellViewTest, PlaceBounceDuringAFlashEndsItAndRestoresTheSquare)
{
    view->SetCell(MakeCell(PowerType::None));
    view->FreezeForClear();
    view->PlayClearFlash();
    // Far enough in for the flash to have changed the square, but before it ends by itself.
    Seconds(0.12f);

    view->PlayPlaceBounce();
    Frames(1);

    EXPECT_FALSE(FlashOverlay());
    EXPECT_FALSE(view->IsFrozen());
    // A flash cut short must not leave the background partly transparent.
    EXPECT_FLOAT_EQ(view->background->color.a, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(view->GetTransform()->LocalScale(), Engine::Vector3::One());
    // The flash's own ending never ran: the square keeps its look.
    EXPECT_EQ(view->background->color, Color(0.2f, 0.6f, 0.9f));
}

TEST_F(CellViewTest, InactiveViewNeitherFlashesNorUnfreezes)
{
    view->FreezeForClear();
    view->GetGameObject()->SetActive(false);

    view->PlayClearFlash();
    view->PlayPlaceBounce();

    // An inactive view starts no flash, and since the end of a flash is what lifts the freeze, the
    // view stays frozen.
    EXPECT_TRUE(view->IsFrozen());
    EXPECT_FALSE(FlashOverlay());
}

TEST_F(CellViewTest, PointerEventsReportTheViewsOwnSquare)
{
    std::vector<std::string> heard;
    // Makes a callback that writes its label and the two coordinates as one word, so square (3, 6)
    // gives "tap36". The label is captured by value because the callback outlives this call.
    const auto record = [&](const char* what) {
        return [&heard, what](int x, int y) { heard.push_back(std::string(what) + std::to_string(x) + std::to_string(y)); };
    };
    view->Init(3, 6, record("tap"), record("enter"), record("leave"));
    Engine::PointerEventData event;

    view->OnPointerEnter(event);
    view->OnPointerClick(event);
    view->OnPointerExit(event);

    EXPECT_EQ(heard, (std::vector<std::string>{"enter36", "tap36", "leave36"}));
}

} // namespace
} // namespace GameplayTest
