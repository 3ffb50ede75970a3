/*
 * Spawns floating texts, score popups and banner sprites on a bare layer and checks their layout
 * at once and their motion frame by frame. A popup either drifts up and fades, or pops up and
 * flies to a target, and then destroys itself on a timer. The tests find it by name under the
 * layer, step a fixed number of frames, read position, scale and alpha, and count the frames until
 * the ref turns empty. Expected counts follow from the durations at sixty frames a second.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/FloatingScore.h"
#include "Effects/Feedback/FloatingText.h"
#include "Effects/Feedback/FloatingTextAnim.h"
#include "Effects/Feedback/SpritePopup.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "UI/Text/SpriteNumber.h"

#include <memory>
#include <vector>

namespace EffectsTest {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Kelvaro::Effects::FloatingScore;
using Kelvaro::Effects::FloatingText;
using Kelvaro::Effects::SpritePopup;

constexpr Vector3 Source{100.0f, 200.0f, 0.0f};
constexpr float Near = 0.02f;

std::shared_ptr<const Engine::Sprite> SpriteOf(int width, int height)
{
    return Engine::Sprite::FromPixels(width, height, std::vector<Color>(static_cast<std::size_t>(width * height)), "banner");
}

// Ten sprites make a usable set; a smaller count serves to show that an incomplete one is refused.
FloatingScore::Digits TenDigits(int count = 10)
{
    FloatingScore::Digits digits;
    for (int i = 0; i < count; ++i) {
        digits.push_back(SpriteOf(6, 10));
    }
    return digits;
}

class PopupTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
        layer = MakeLayer();
    }

    // The popup object spawned last under the layer.
    Engine::Ref<Engine::GameObject> Last(const std::string& name) const
    {
        // Earlier popups may still be alive under the same name, so the newest is taken. No match
        // gives null.
        const auto found = ChildrenNamed(layer, name);
        return found.empty() ? nullptr : found.back();
    }

    // Frames from the spawn until the object is gone.
    int LifeInFrames(const Engine::Ref<Engine::GameObject>& popup) { return FramesUntil([&] { return !popup; }); }

    // The x axis stands for the whole scale. The popup must still be alive here and in AlphaOf,
    // which also needs a CanvasGroup on it.
    static float ScaleOf(const Engine::Ref<Engine::GameObject>& popup) { return popup->GetTransform()->LocalScale().x; }
    static float AlphaOf(const Engine::Ref<Engine::GameObject>& popup) { return popup->GetComponent<Engine::CanvasGroup>()->alpha; }

    Engine::Ref<Engine::RectTransform> layer;
};

TEST_F(PopupTest, ATextPopupIsABoldOutlinedUnwrappedLabelThatTakesNoTaps)
{
    FloatingText::Spawn(layer, Source, "GOOD!", Color(1, 1, 0.6f, 1), 56, 1.1f);
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTransform()->GetSiblingIndex(), layer->ChildCount() - 1);
    Engine::Ref<Engine::RectTransform> rect = popup->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->SizeDelta(), Vector2(420.0f, 120.0f));
    EXPECT_EQ(rect->Position(), Source);
    Engine::Ref<Engine::Text> text = popup->GetComponent<Engine::Text>();
    EXPECT_EQ(text->text, "GOOD!");
    EXPECT_EQ(text->fontSize, 56);
    EXPECT_EQ(text->color, Color(1, 1, 0.6f, 1));
    EXPECT_EQ(text->fontStyle, Engine::FontStyle::Bold);
    EXPECT_EQ(text->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow, Engine::HorizontalWrapMode::Overflow);
    EXPECT_FALSE(text->raycastTarget);
    Engine::Ref<Engine::Outline> outline = popup->GetComponent<Engine::Outline>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->effectColor, Color(0, 0, 0, 0.9f));
    EXPECT_EQ(outline->effectDistance, Vector2(4.0f, -4.0f));
}

TEST_F(PopupTest, ADriftingPopupRisesShrinksToRestAndFadesThenGoes)
{
    FloatingText::Spawn(layer, Source, "+18", Color::White());
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    Frames(1);
    // The scale passes three stages: under 0.8 after 1 frame, over 1.1 after 9, and 0.95 at rest
    // by frame 67, when the rise of 140 and the fade are complete.
    EXPECT_LT(ScaleOf(popup), 0.8f) << "it starts small";
    Frames(8);
    EXPECT_GT(ScaleOf(popup), 1.1f) << "and overshoots";
    Frames(58);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 140.0f, Near);
    EXPECT_NEAR(popup->GetTransform()->Position().x, Source.x, Near);
    EXPECT_NEAR(ScaleOf(popup), 0.95f, 1e-4f);
    EXPECT_NEAR(AlphaOf(popup), 0.0f, 1e-4f);
    // Its tweens and its timer count from the frame of its start step.
    const int life = 67 + LifeInFrames(popup);
    // 1.15 s is 69 frames, with one frame of slack on either side for where the start step falls.
    EXPECT_GE(life, 68);
    EXPECT_LE(life, 70) << "destroyed 1.15 s after its start step";
}

TEST_F(PopupTest, AFlightWithoutTargetDriftsForTheDurationGiven)
{
    FloatingText::SpawnFlyToTarget(layer, Source, "+18", Color::White(), nullptr);
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    // A null target turns the flight into the plain drift of 140, here within 0.9 s, which is 54
    // frames. By frame 53 the rise is over and the popup is about to go.
    Frames(53);
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 140.0f, Near);
    const int life = 53 + LifeInFrames(popup);
    EXPECT_GE(life, 54);
    EXPECT_LE(life, 56) << "0.9 s after its start step";
}

TEST_F(PopupTest, AFlyingPopupLandsOnTheTargetAsReadWhenThePopEnds)
{
    Engine::Ref<Engine::RectTransform> score = MakeLayer("Score");
    score->SetPosition({300.0f, 900.0f, 0.0f});
    FloatingText::SpawnFlyToTarget(layer, Source, "+18", Color::White(), score);
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    Frames(15);
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 80.0f, 1.0f) << "the pop lifts it 80";
    EXPECT_NEAR(AlphaOf(popup), 1.0f, 1e-6f);
    Frames(5);
    // The target is moved 20 frames in, after the pop. The flight keeps the place read when the
    // pop ended, so the popup lands on 300, 900 and not on -500, 0. Moved earlier, the target's
    // new place would count.
    score->SetPosition({-500.0f, 0.0f, 0.0f});
    Frames(32);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->GetTransform()->Position().x, 300.0f, Near);
    EXPECT_NEAR(popup->GetTransform()->Position().y, 900.0f, Near);
    EXPECT_NEAR(ScaleOf(popup), 0.55f, 1e-4f);
    EXPECT_NEAR(AlphaOf(popup), 0.4f, 1e-4f);
    EXPECT_LE(LifeInFrames(popup), 3) << "it vanishes 0.05 s after arriving";
}

TEST_F(PopupTest, APopupWhoseTargetGoesBeforeThePopEndsStaysWhereItPopped)
{
    Engine::Ref<Engine::RectTransform> score = MakeLayer("Score");
    FloatingText::SpawnFlyToTarget(layer, Source, "+18", Color::White(), score, 64, 1.0f);
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    Frames(5);
    // Frame 5 is still inside the pop, so there is no target left to read when it ends. The popup
    // rests at y 280, at scale 1.1 and opaque; the duration of 1 s keeps it alive through frame
    // 45.
    Engine::Object::Destroy(score->GetGameObject());
    Frames(40);
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 80.0f, Near);
    EXPECT_NEAR(ScaleOf(popup), 1.1f, 1e-4f);
    EXPECT_EQ(AlphaOf(popup), 1.0f);
}

TEST_F(PopupTest, SlowMotionDoesNotKeepAPopupLonger)
{
    Engine::Time::SetTimeScale(0.35f);
    FloatingText::Spawn(layer, Source, "+18", Color::White());
    Engine::Ref<Engine::GameObject> popup = Last("FloatingText");
    // 68 frames are about 1.13 s of real time but some 0.4 s at a scale of 0.35, so the tweens are
    // still on the way up. The popup goes within three more frames, so its timer runs on unscaled
    // time.
    Frames(68);
    ASSERT_TRUE(popup);
    EXPECT_LT(popup->GetTransform()->Position().y, Source.y + 100.0f) << "its tweens lag behind";
    EXPECT_LE(LifeInFrames(popup), 3);
    // The scale is engine-wide and has to go back to 1 for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(PopupTest, PopupsWithoutALayerCreateNothing)
{
    // Each call lacks one thing it needs: the layer, the sprite, or the tenth digit. An unchanged
    // number of rects shows that nothing was made, not even an empty root.
    const std::size_t before = Engine::GameObject::FindObjectsOfType<Engine::RectTransform>(true).size();
    FloatingText::Spawn(nullptr, Source, "x", Color::White());
    FloatingText::SpawnFlyToTarget(nullptr, Source, "x", Color::White(), layer);
    FloatingScore::Spawn(nullptr, Source, 120, TenDigits());
    SpritePopup::Spawn(nullptr, Source, SpriteOf(4, 2));
    SpritePopup::Spawn(layer, Source, nullptr);
    FloatingScore::Spawn(layer, Source, 120, TenDigits(9));
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Engine::RectTransform>(true).size(), before);
}

TEST_F(PopupTest, ScorePopupLaysOutItsSignAndDigitsFromTheEstimatedRowWidth)
{
    FloatingScore::Spawn(layer, Source, 120, TenDigits(), nullptr, "", 1.0f, 130.0f);
    Engine::Ref<Engine::GameObject> popup = Last("FloatingScore");
    ASSERT_TRUE(popup);
    Engine::Ref<Engine::RectTransform> root = popup->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(root->SizeDelta(), Vector2(560.0f, 130.0f));
    EXPECT_EQ(root->Position(), Source);
    EXPECT_FALSE(root->Find("Caption"));

    auto plus = Engine::RefCast<Engine::RectTransform>(root->Find("Plus"));
    ASSERT_TRUE(plus);
    // Width is estimated at 0.65 of the height per character, 3 × 84.5 = 253.5 for 120. The
    // number's centre is shifted 20 right, which puts its left edge at 20 - 126.75 = -106.75; the
    // sign sits 35 beyond the unshifted half width, at -126.75 - 35 = -161.75.
    EXPECT_FLOAT_EQ(plus->AnchoredPosition().x, -161.75f);
    EXPECT_FLOAT_EQ(plus->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(plus->SizeDelta(), Vector2(60.0f, 130.0f));
    Engine::Ref<Engine::Text> sign = plus->GetComponent<Engine::Text>();
    EXPECT_EQ(sign->text, "+");
    EXPECT_EQ(sign->fontSize, 110);
    EXPECT_EQ(sign->color, Color(1, 0.85f, 0.2f, 1));
    EXPECT_EQ(plus->GetComponent<Engine::Outline>()->effectDistance, Vector2(3.0f, -3.0f));

    auto numberRect = Engine::RefCast<Engine::RectTransform>(root->Find("Number"));
    ASSERT_TRUE(numberRect);
    EXPECT_EQ(numberRect->AnchoredPosition(), Vector2(20.0f, 0.0f));
    EXPECT_FLOAT_EQ(numberRect->SizeDelta().x, 253.5f);
    EXPECT_FLOAT_EQ(numberRect->GetRect().x + numberRect->AnchoredPosition().x, -106.75f);
    Engine::Ref<Kelvaro::UI::SpriteNumber> number = numberRect->GetComponent<Kelvaro::UI::SpriteNumber>();
    EXPECT_EQ(number->Value(), 120);
    EXPECT_FLOAT_EQ(number->digitWidth, 78.0f);
    EXPECT_FLOAT_EQ(number->digitHeight, 130.0f);
    EXPECT_FLOAT_EQ(number->spacing, 2.0f);
    EXPECT_FALSE(number->showCommas);
    int digitsShown = 0;
    for (int i = 0; i < numberRect->ChildCount(); ++i) {
        // No frame has run since the spawn, so digits replaced during setup would still be
        // children; those waiting to be destroyed are left out.
        digitsShown += numberRect->GetChild(i)->GetGameObject()->IsPendingDestroy() ? 0 : 1;
    }
    EXPECT_EQ(digitsShown, 3) << "drawn at once, three digits";
}

TEST_F(PopupTest, ACaptionSitsOnTopAndPushesTheRowDown)
{
    FloatingScore::Spawn(layer, Source, 84, TenDigits(), nullptr, "x2 CLEAR", 1.0f, 130.0f);
    Engine::Ref<Engine::RectTransform> root = Last("FloatingScore")->GetComponent<Engine::RectTransform>();
    // The caption adds 70 to the root's height of 130, and the sign and number move down by the
    // same 70. The caption itself hangs from the top edge and is 60 tall.
    EXPECT_EQ(root->SizeDelta(), Vector2(560.0f, 200.0f));
    auto caption = Engine::RefCast<Engine::RectTransform>(root->Find("Caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->AnchorMin(), Vector2(0.5f, 1.0f));
    EXPECT_EQ(caption->Pivot(), Vector2(0.5f, 1.0f));
    EXPECT_EQ(caption->SizeDelta(), Vector2(560.0f, 60.0f));
    EXPECT_EQ(caption->AnchoredPosition(), Vector2(0.0f, 0.0f));
    Engine::Ref<Engine::Text> text = caption->GetComponent<Engine::Text>();
    EXPECT_EQ(text->text, "x2 CLEAR");
    EXPECT_EQ(text->fontSize, 50);
    EXPECT_EQ(text->color, Color(1, 0.95f, 0.55f, 1));
    EXPECT_EQ(Engine::RefCast<Engine::RectTransform>(root->Find("Plus"))->AnchoredPosition().y, -70.0f);
    EXPECT_EQ(Engine::RefCast<Engine::RectTransform>(root->Find("Number"))->AnchoredPosition().y, -70.0f);
}

TEST_F(PopupTest, TheRowWidthCountsEveryCharacterOfThePoints)
{
    // The minus sign counts as a character: -5 takes 2 × 65 = 130, while 12345 takes 5 × 65 = 325
    // with no commas counted. Zero still has one digit, 65.
    for (auto [points, characters] : {std::pair{0, 1}, std::pair{-5, 2}, std::pair{12345, 5}}) {
        FloatingScore::Spawn(layer, Source, points, TenDigits(), nullptr, "", 1.0f, 100.0f);
        auto number = Engine::RefCast<Engine::RectTransform>(
            Last("FloatingScore")->GetTransform()->Find("Number"));
        EXPECT_FLOAT_EQ(number->SizeDelta().x, 65.0f * static_cast<float>(characters)) << points;
    }
}

TEST_F(PopupTest, AScorePopupWithoutTargetDriftsAndFadesAsAWhole)
{
    FloatingScore::Spawn(layer, Source, 120, TenDigits());
    Engine::Ref<Engine::GameObject> popup = Last("FloatingScore");
    Frames(62);
    // The alpha is read from the root's group, so the sign and the digits fade together.
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 140.0f, Near);
    EXPECT_NEAR(AlphaOf(popup), 0.0f, 1e-4f);
    EXPECT_LE(LifeInFrames(popup), 3);
}

TEST_F(PopupTest, ASpritePopupIsAsWideAsAskedAndAsTallAsItsSpriteAllows)
{
    const struct {
        int width;
        int height;
        float widthPx;
        Vector2 size;
    } cases[] = {{1400, 350, 700.0f, {700.0f, 175.0f}}, {800, 400, 600.0f, {600.0f, 300.0f}}};
    // Height is the width asked for times the sprite's height over its width: 700 × 350 / 1400 =
    // 175 and 600 × 400 / 800 = 300.
    for (const auto& banner : cases) {
        SpritePopup::Spawn(layer, Source, SpriteOf(banner.width, banner.height), banner.widthPx);
        Engine::Ref<Engine::GameObject> popup = Last("SpritePopup");
        EXPECT_EQ(popup->GetComponent<Engine::RectTransform>()->SizeDelta(), banner.size);
        Engine::Ref<Engine::Image> image = popup->GetComponent<Engine::Image>();
        EXPECT_TRUE(image->preserveAspect);
        EXPECT_FALSE(image->raycastTarget);
    }
}

TEST_F(PopupTest, ASpritePopupDriftsAndGoesOneAndAQuarterSecondsAfterItStarts)
{
    SpritePopup::Spawn(layer, Source, SpriteOf(1400, 350));
    Engine::Ref<Engine::GameObject> popup = Last("SpritePopup");
    // 1.25 s is 75 frames; the rise is over by frame 74, and the popup may last up to two frames
    // past that time because it counts from its start step.
    Frames(74);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->GetTransform()->Position().y, Source.y + 140.0f, Near);
    const int life = 74 + LifeInFrames(popup);
    EXPECT_GE(life, 75);
    EXPECT_LE(life, 77);
}

} // namespace
} // namespace EffectsTest
