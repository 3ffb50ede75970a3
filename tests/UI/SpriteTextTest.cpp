/*
 * Sets texts on a SpriteText and checks the letter images that result: which characters get one,
 * what it is called, how wide it is and where it stands. Letters and text arrive either through
 * the setters, which redraw, or as plain fields on a sleeping label that draws when woken.
 * Positions and ChildNames then read the children on show. Expected places follow from the row
 * being centred on zero, so each is half the row's width less half a letter.
 */
#include "Support/WidgetFixture.h"

#include "Engine/UI/Image.h"
#include "UI/Text/SpriteText.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::UI::SpriteText;

class SpriteTextTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The label is narrower than the 80 a single letter takes by default, so the expected
        // places also show that the row is not shrunk to fit.
        label = AddToCanvas<SpriteText>("Label", {50.0f, 50.0f});
        label->SetLetters(MakeSprites(26, 40, 40));
    }

    std::vector<float> Positions() const
    {
        std::vector<float> xs;
        Engine::Ref<Engine::Transform> host = label->GetTransform();
        for (int i = 0; i < host->ChildCount(); ++i) {
            Engine::Ref<Engine::Transform> child = host->GetChild(i);
            // Leaves out hidden spares and children waiting to be destroyed, which are still in
            // the child list.
            if (child->GetGameObject()->ActiveSelf() && !child->GetGameObject()->IsPendingDestroy()) {
                xs.push_back(Engine::RefCast<Engine::RectTransform>(child)->AnchoredPosition().x);
            }
        }
        return xs;
    }

    Engine::Ref<SpriteText> label;
};

TEST_F(SpriteTextTest, LettersAreCentredWithSpacingAndBlanks)
{
    struct Case {
        std::string text;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"AB", {-43.0f, 43.0f}},
        {"A", {0.0f}},
        // 80 + 6 + 30 + 6 + 80 = 202.
        {"A B", {-61.0f, 61.0f}},
        // A digit has no sprite: two spacings between the letters.
        {"A1B", {-46.0f, 46.0f}},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        EXPECT_EQ(Positions(), c.xs) << c.text;
    }
}

TEST_F(SpriteTextTest, LowerCaseDrawsTheUpperCaseLettersAndNamesThem)
{
    label->SetText("Hello");
    EXPECT_EQ(ChildNames(label->GetTransform()), (std::vector<std::string>{"L_H", "L_E", "L_L", "L_L", "L_O"}));
    const auto image = label->GetTransform()->GetChild(label->GetTransform()->ChildCount() - 1)->GetGameObject()->GetComponent<Engine::Image>();
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->raycastTarget);
}

// The sprite index is the character's distance from 'A', and the array's length is the only upper
// limit. With 31 entries, '[' is 26 and '_' is 30, the last one that fits; with two, C falls
// outside and is not drawn.
TEST_F(SpriteTextTest, ArrayLengthDecidesWhichCharactersHaveSprites)
{
    label->SetLetters(MakeSprites(2, 40, 40));
    label->SetText("ABC");
    EXPECT_EQ(ChildNames(label->GetTransform()), (std::vector<std::string>{"L_A", "L_B"}));

    label->SetLetters(MakeSprites(31, 40, 40));
    label->SetText("Z[_");
    EXPECT_EQ(ChildNames(label->GetTransform()), (std::vector<std::string>{"L_Z", "L_[", "L__"}));
}

TEST_F(SpriteTextTest, SpriteAspectSetsTheWidthAndAFlatOrEmptySpriteIsHandled)
{
    SpriteText::Letters letters(26);
    letters[0] = MakeSprite(80, 40);
    label->SetLetters(letters);
    // The first argument is the letter height and the second the spacing. A sprite of 80 x 40 is
    // twice as wide as high, so at height 50 it is 100 wide.
    label->Configure(50.0f, 0.0f, 10.0f);
    label->SetText("A");
    auto rect = Engine::RefCast<Engine::RectTransform>(label->GetTransform()->GetChild(label->GetTransform()->ChildCount() - 1));
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(100.0f, 50.0f));

    const auto texture = letters[0]->GetTexture();
    // The height of 0.5 counts as 1, so the width is 2 / 1 * 50 = 100; dividing by the real height
    // would give 200.
    letters[1] = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 0.5f), {0.5f, 0.5f}, "Flat");
    // No width means no image, but the character still keeps its place in the row with a spacing
    // on either side.
    letters[2] = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 0, 40), {0.5f, 0.5f}, "Empty");
    label->Configure(50.0f, 5.0f, 10.0f);
    label->SetLetters(letters);
    label->SetText("BCA");
    EXPECT_EQ(ChildNames(label->GetTransform()), (std::vector<std::string>{"L_B", "L_A"}));
    rect = Engine::RefCast<Engine::RectTransform>(label->GetTransform()->GetChild(label->GetTransform()->ChildCount() - 2));
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(100.0f, 50.0f)) << "under 1 high counts as 1 high";
    // 100 + 5 + 0 + 5 + 100 = 210: B at -55, A at 55.
    EXPECT_EQ(Positions(), (std::vector<float>{-55.0f, 55.0f}));
}

TEST_F(SpriteTextTest, EmptyTextOrLettersRemoveEverything)
{
    label->SetText("AB");
    label->SetText("");
    EXPECT_EQ(LiveChildCount(label->GetTransform()), 0);
    label->SetText("AB");
    // The text is still "AB" here, so it is the missing sprites alone that empty the row.
    label->SetLetters({});
    EXPECT_EQ(LiveChildCount(label->GetTransform()), 0);
}

TEST_F(SpriteTextTest, ARedrawRemovesChildrenTheTextDidNotMakeAndReusesItsOwnImages)
{
    // Asleep, the label has drawn nothing yet, so the foreign child is already there when the
    // first draw comes.
    Engine::Ref<SpriteText> sleeping = AddAsleep<SpriteText>("Sleeping");
    MakeRect("Foreign", sleeping->GetTransform(), {10.0f, 10.0f});
    sleeping->letters = MakeSprites(26, 40, 40);
    sleeping->text = "OK";
    Wake(sleeping);
    EXPECT_EQ(ChildNames(sleeping->GetTransform()), (std::vector<std::string>{"L_O", "L_K"}));
    // Lets the pending destroy finish, so that ChildCount holds just the label's own two images.
    Frames(1);
    EXPECT_EQ(sleeping->GetTransform()->ChildCount(), 2) << "the foreign child is destroyed, not hidden";

    sleeping->SetText("NO");
    EXPECT_EQ(ChildNames(sleeping->GetTransform()), (std::vector<std::string>{"L_N", "L_O"}));
    EXPECT_EQ(sleeping->GetTransform()->ChildCount(), 2) << "the images are reused";
}

TEST_F(SpriteTextTest, EnablingRedraws)
{
    Engine::Ref<SpriteText> sleeping = AddAsleep<SpriteText>("Sleeping");
    sleeping->letters = MakeSprites(26, 40, 40);
    // Neither setter is called, so what appears can only have been drawn by the waking.
    sleeping->text = "OK";
    Wake(sleeping);
    EXPECT_EQ(ChildNames(sleeping->GetTransform()), (std::vector<std::string>{"L_O", "L_K"}));
}

} // namespace
} // namespace UiTest
