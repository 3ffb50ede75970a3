/*
 * Checks that a ShapeFace reused for one shape after another ends up showing what a single
 * ShapeRenderer::Render of the same shape would show. One parent and one face serve for the length
 * of a test, so whatever an earlier Show left behind is still there for the next one. The first
 * test follows which squares are kept, hidden or made again; the second walks a list of shapes
 * while the theme goes on and off. The comparison pairs squares by child order and leaves out
 * hidden and dying ones, which can still sit under the parent.
 */
#include "Support/GameManagerFixture.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "UI/ShapeFace.h"
#include "UI/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::Int2;
using Engine::Ref;
using UI::ShapeFace;

Core::ShapePtr Shape(const std::string& id, std::vector<Int2> cells, Engine::Color color)
{
    auto shape = std::make_shared<Core::ShapeDefinition>();
    shape->Id = id;
    shape->Cells = std::move(cells);
    shape->CellColor = color;
    return shape;
}

// The cell counts matter: from Bar3 to Corner three squares stay in use, while Dot needs one and
// leaves two spare.
const Core::ShapePtr Bar3 = Shape("bar3", {{0, 0}, {1, 0}, {2, 0}}, {0.9f, 0.4f, 0.1f, 1.0f});
const Core::ShapePtr Corner = Shape("corner", {{0, 0}, {0, 1}, {1, 1}}, {0.2f, 0.5f, 0.9f, 1.0f});
const Core::ShapePtr Dot = Shape("dot", {{0, 0}}, {0.3f, 0.8f, 0.3f, 1.0f});

class ShapeFaceTest : public GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        parent = MakeParent("Face");
    }

    static Ref<Engine::Transform> MakeParent(const std::string& name)
    {
        return Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
    }

    // The squares shown under a parent: neither hidden nor on their way out.
    static std::vector<Ref<Engine::RectTransform>> Shown(const Ref<Engine::Transform>& under)
    {
        std::vector<Ref<Engine::RectTransform>> squares;
        for (int i = 0; i < under->ChildCount(); ++i) {
            Ref<Engine::GameObject> child = under->GetChild(i)->GetGameObject();
            // A destroyed child stays in the child list until the frame ends, so being active is
            // not enough to count as shown.
            if (child->ActiveSelf() && !child->IsPendingDestroy()) {
                squares.push_back(Engine::RefCast<Engine::RectTransform>(child->GetTransform()));
            }
        }
        return squares;
    }

    static Ref<Engine::Image> ImageOf(const Ref<Engine::Transform>& transform)
    {
        return transform->GetGameObject()->GetComponent<Engine::Image>();
    }

    // The body inside a square, when it shows one.
    static Ref<Engine::Image> ShownBody(const Ref<Engine::Transform>& square)
    {
        Ref<Engine::Transform> body = square->Find("Body");
        // A missing body and an inactive one both give an empty Ref, so the comparison treats them
        // as the same look.
        return body && body->GetGameObject()->ActiveSelf() ? ImageOf(body) : Ref<Engine::Image>();
    }

    // What the face shows matches, square by square and in order, a fresh render of the same shape.
    void ExpectLooksFresh(const Core::ShapePtr& def)
    {
        const Ref<Engine::Transform> fresh = MakeParent("Fresh");
        UI::ShapeRenderer::Render(fresh, def, 20.0f, 3.0f);
        const std::vector<Ref<Engine::RectTransform>> expected = Shown(fresh);
        const std::vector<Ref<Engine::RectTransform>> actual = Shown(parent);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Ref<Engine::RectTransform>& want = expected[i];
            const Ref<Engine::RectTransform>& got = actual[i];
            SCOPED_TRACE(want->GetGameObject()->Name());
            EXPECT_EQ(got->GetGameObject()->Name(), want->GetGameObject()->Name());
            EXPECT_EQ(got->SizeDelta(), want->SizeDelta());
            EXPECT_EQ(got->AnchoredPosition(), want->AnchoredPosition());
            EXPECT_EQ(ImageOf(got)->color, ImageOf(want)->color);
            EXPECT_EQ(ImageOf(got)->sprite, ImageOf(want)->sprite);
            Ref<Engine::Image> wantBody = ShownBody(want);
            Ref<Engine::Image> gotBody = ShownBody(got);
            // Either both squares show a body or neither does. Past this line a body in the fresh
            // square means there is one in the face's square too, so both can be read.
            ASSERT_EQ(static_cast<bool>(gotBody), static_cast<bool>(wantBody));
            if (wantBody) {
                EXPECT_EQ(gotBody->color, wantBody->color);
            }
        }
        Engine::Object::Destroy(fresh->GetGameObject());
    }

    // Brings the theme manager into the wanted state and does nothing if it is already there. The
    // Ref is not reset after the destroy: it has to test false once its object is gone, or a later
    // themed step would not make a new manager.
    void UseTheme(bool themed)
    {
        if (themed && !themes) {
            themes = Engine::GameObject::Create("ThemeManager_Auto")->AddComponent<Effects::ThemeManager>();
        } else if (!themed && themes) {
            Engine::Object::Destroy(themes->GetGameObject());
            // The destroy takes effect as the frame ends; without this frame the next Show could
            // still find the old manager.
            Frames(1);
        }
    }

    Ref<Engine::Transform> parent;
    Ref<Effects::ThemeManager> themes;
    ShapeFace face;
};

TEST_F(ShapeFaceTest, AFaceChangeDressesTheSquaresItKeptAndHidesTheSpareOnes)
{
    face.Show(parent, Bar3, 20.0f, 3.0f);
    // Held from before the change, so that the check below compares the object itself and not just
    // its name.
    const Ref<Engine::Transform> first = parent->Find("SC_0_0");
    ASSERT_EQ(Shown(parent).size(), 3u);

    face.Show(parent, Corner, 20.0f, 3.0f);
    // Bar3 gives SC_0_0, SC_1_0 and SC_2_0. Corner's cells, taken in order, turn the second into
    // SC_0_1 and the third into SC_1_1, while the first keeps both its name and its place in
    // front.
    EXPECT_EQ(Shown(parent).front(), first);
    EXPECT_TRUE(parent->Find("SC_1_1"));
    EXPECT_FALSE(parent->Find("SC_2_0")) << "a moved square takes the name of its new cell";

    face.Show(parent, Dot, 20.0f, 3.0f);
    EXPECT_EQ(Shown(parent).size(), 1u);
    EXPECT_EQ(parent->ChildCount(), 3) << "nothing made or destroyed";

    face.Show(parent, nullptr, 20.0f, 3.0f);
    EXPECT_TRUE(Shown(parent).empty());

    // Squares someone else removed are made again.
    UI::ShapeRenderer::Clear(parent);
    // Lets the cleared squares go, so that the count of three below holds new squares only.
    Frames(1);
    face.Show(parent, Bar3, 20.0f, 3.0f);
    EXPECT_EQ(Shown(parent).size(), 3u);
    EXPECT_EQ(parent->ChildCount(), 3);
}

TEST_F(ShapeFaceTest, EachFaceLooksAsIfDrawnFromNothingWhateverCameBefore)
{
    struct Step {
        Core::ShapePtr shape;
        bool themed;
    };
    // The order of steps is the test. After the themed Corner, the plain Dot hides two squares
    // that were last dressed with a theme, and the plain Corner must bring them back without it.
    // The last two steps keep the same shape and take away just the theme.
    const Step steps[] = {
        {Bar3, false}, {Corner, false}, {Dot, false}, {Bar3, true}, {Corner, true},
        {Dot, false},  {Corner, false}, {Bar3, true}, {Bar3, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shape->Id + (step.themed ? " themed" : " plain"));
        UseTheme(step.themed);
        // Makes sure the switch took effect; otherwise the face and the fresh render could agree
        // with each other under the wrong theme.
        ASSERT_EQ(static_cast<bool>(Effects::ThemeManager::Instance()), step.themed);
        face.Show(parent, step.shape, 20.0f, 3.0f);
        ExpectLooksFresh(step.shape);
    }
}

} // namespace
} // namespace GameplayTest
