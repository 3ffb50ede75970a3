/*
 * Opens a modal with ModalAnimator and follows it frame by frame: the backing's alpha rises from 0
 * to its own value while the panel's scale goes from 0.85 slightly past 1 and back. The start
 * values are set by the call itself, so they can be checked before a frame has run. Other tests
 * reopen the modal halfway, stop game time, or take away what the animation looks for.
 */
#include "Support/WidgetFixture.h"

#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "UI/ModalAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {
namespace {

using Kelvaro::UI::ModalAnimator;

class ModalAnimatorTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        backing = MakeImage("Modal", canvas->GetTransform());
        backing->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.7f);
        // Both the name and the place matter: the animator scales a direct child called Panel, and
        // turns to the root when there is none.
        panel = MakeRect("Panel", backing->GetTransform());
    }

    Engine::Ref<Engine::Image> backing;
    Engine::Ref<Engine::RectTransform> panel;
};

TEST_F(ModalAnimatorTest, BackingFadesInAndThePanelPopsInAndRestsAtItsFullSize)
{
    ModalAnimator::PunchIn(backing->GetGameObject());
    EXPECT_FLOAT_EQ(backing->color.a, 0.0f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.85f);

    // The overshoot lasts a few frames and is gone at the end, so the largest scale is kept along
    // the way. It has to lie above 1.0 and at most at 1.03.
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, panel->LocalScale().x);
    }
    EXPECT_FLOAT_EQ(backing->color.a, 0.7f);
    EXPECT_GT(peak, 1.0f) << "it swings just past its size";
    EXPECT_LE(peak, 1.03f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f) << "the panel ends at its full size";
    EXPECT_FLOAT_EQ(panel->LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(backing->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(ModalAnimatorTest, ReopeningDuringTheEntranceStartsItAgainAndStillEndsAtFullSize)
{
    ModalAnimator::PunchIn(backing->GetGameObject());
    // Leaves the panel partly grown. Taking that scale for its full size would make the second
    // entrance end too small.
    Frames(4);
    ModalAnimator::PunchIn(backing->GetGameObject());
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.85f);
    Frames(30);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
}

TEST_F(ModalAnimatorTest, EntranceRunsOnUnscaledTime)
{
    // On scaled time the modal would stay at alpha 0 and scale 0.85, since no game time passes.
    Engine::Time::SetTimeScale(0.0f);
    Frames(1);
    ModalAnimator::PunchIn(backing->GetGameObject());
    Frames(25);
    EXPECT_FLOAT_EQ(backing->color.a, 0.7f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ModalAnimatorTest, ReopeningDuringTheFadeKeepsTheBackingsFullAlpha)
{
    ModalAnimator::PunchIn(backing->GetGameObject());
    Frames(3);
    // Makes sure the second opening falls inside the fade. The backing's alpha is then below 0.7,
    // and must not be taken as the value to fade to.
    ASSERT_LT(backing->color.a, 0.7f);
    ModalAnimator::PunchIn(backing->GetGameObject());
    Frames(20);
    EXPECT_FLOAT_EQ(backing->color.a, 0.7f);
}

TEST_F(ModalAnimatorTest, BackingThatIsNoTargetOrTransparentKeepsItsColour)
{
    // Each case fails one condition for the fade: the first colour is dark enough but the image is
    // no raycast target, the second is a target but with alpha 0.01 nearly transparent.
    for (const Engine::Color color : {Engine::Color(0, 0, 0, 0.7f), Engine::Color(0, 0, 0, 0.01f)}) {
        backing->color = color;
        backing->raycastTarget = color.a > 0.5f ? false : true;
        ModalAnimator::PunchIn(backing->GetGameObject());
        EXPECT_EQ(backing->color, color);
        EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.85f) << "the panel still punches";
        Frames(30);
    }
}

TEST_F(ModalAnimatorTest, WithoutADirectPanelTheRootItselfPunches)
{
    Engine::Ref<Engine::RectTransform> root = MakeRect("Root", canvas->GetTransform());
    Engine::Ref<Engine::RectTransform> holder = MakeRect("Holder", root);
    // A Panel one level deeper does not count as the modal's panel, so the root is scaled and this
    // one keeps its own scale.
    Engine::Ref<Engine::RectTransform> deep = MakeRect("Panel", holder);
    ModalAnimator::PunchIn(root->GetGameObject());
    EXPECT_FLOAT_EQ(root->LocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(deep->LocalScale().x, 1.0f);

    // Passes if the call returns: a null object is accepted and ignored.
    ModalAnimator::PunchIn(nullptr);
}

TEST_F(ModalAnimatorTest, APanelThatIsNoRectangleIsLeftAloneWhileTheFadeRuns)
{
    // Removed at once, so that the plain object made next is the sole child called Panel when the
    // animator looks. It has no RectTransform, and its scale stays at 1.
    Engine::Object::DestroyImmediate(panel->GetGameObject());
    Engine::Ref<Engine::GameObject> plain = Engine::GameObject::Create("Panel");
    plain->GetTransform()->SetParent(backing->GetTransform(), false);
    ModalAnimator::PunchIn(backing->GetGameObject());
    EXPECT_FLOAT_EQ(plain->GetTransform()->LocalScale().x, 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(backing->color.a, 0.7f);
}

} // namespace
} // namespace UiTest
