/*
 * Checks how text is turned into lines and quads: which font file supplies a symbol, where lines
 * break, what size tags and best fit do, and where the result is drawn. A test makes a label,
 * changes its fields and asks for Layout() again, so the layout has to follow each change. Widths
 * and line heights are measured from the font in use instead of written as numbers, which keeps
 * the expectations independent of its exact metrics.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

class UiTextTest : public EngineTest::UiTestFixture {
protected:
    Ref<Text> Label(const std::string& content, Vector2 size, int fontSize = 20)
    {
        auto text = MakeRect("Label", MakeCanvas()->GetTransform(), size)->GetGameObject()->AddComponent<Text>();
        text->text = content;
        text->fontSize = fontSize;
        return text;
    }

    // Joins the pieces of a line without regard to their size, so tags that were taken as markup
    // no longer appear in the result.
    static std::string LineText(const TextLayout::Line& line)
    {
        std::string joined;
        for (const auto& piece : line.pieces) {
            joined += piece.run.text;
        }
        return joined;
    }
};

TEST_F(UiTextTest, DefaultFontChainCoversTheGameSymbols)
{
    const Font& font = *Font::Default();
    for (char32_t symbol : {U'·', U'×', U'—', U'…', U'→', U'⭐', U'⚡', U'🎰', U'✓'}) {
        SCOPED_TRACE(static_cast<unsigned>(symbol));
        // Each symbol is looked up with both values of the flag, since covering it for one does
        // not prove it for the other.
        EXPECT_TRUE(FontLibrary::Covers(font, false, symbol));
        EXPECT_TRUE(FontLibrary::Covers(font, true, symbol));
    }
    const auto runs = FontLibrary::Shape(font, false, 20, "Win ⭐ 5");
    // A run ends where the font file changes. The star comes from another file, and the text after
    // it returns to the first, so one string gives three runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "⭐");
    EXPECT_NE(runs[1].file, runs[0].file);
    EXPECT_EQ(runs[2].file, runs[0].file);
}

TEST_F(UiTextTest, WrapBreaksAtSpacesAndInsideWordsTooLongForALine)
{
    const float word = FontLibrary::MeasureWidth(*Font::Default(), false, 20, "wordy");
    // Room for two and a half words: two and the space between them fit, a third does not.
    auto text = Label("wordy wordy wordy", {word * 2.5f, 500});
    ASSERT_EQ(text->Layout().Lines().size(), 2u);
    EXPECT_EQ(LineText(text->Layout().Lines()[0]), "wordy wordy");
    EXPECT_EQ(LineText(text->Layout().Lines()[1]), "wordy");

    text->text = "wordywordywordy";
    // This text has no spaces to break at, so it must be cut inside the word. Joining the lines
    // again shows that no letter is lost or added at the cut.
    std::string joined;
    for (const auto& line : text->Layout().Lines()) {
        EXPECT_LE(line.width, word * 2.5f + 0.5f);
        joined += LineText(line);
    }
    EXPECT_EQ(text->Layout().Lines().size(), 2u);
    EXPECT_EQ(joined, "wordywordywordy");

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().Lines().size(), 1u);
}

TEST_F(UiTextTest, SizeTagsChangeTheSizeOfTheirSpanOnly)
{
    auto text = Label("Clear 10 lines\n<size=22>200 coins</size>", {600, 400}, 40);
    const auto& lines = text->Layout().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LineText(lines[0]), "Clear 10 lines");
    EXPECT_EQ(LineText(lines[1]), "200 coins");
    EXPECT_EQ(lines[0].pieces.front().run.pixelSize, 40);
    EXPECT_EQ(lines[1].pieces.front().run.pixelSize, 22);
    EXPECT_LT(lines[1].height, lines[0].height);

    text->supportRichText = false;
    // The layout is asked for again here; the lines reference above belongs to the layout made
    // before the field changed.
    EXPECT_EQ(LineText(text->Layout().Lines()[1]), "<size=22>200 coins</size>");
    text->supportRichText = true;
    text->text = "<b>bold?</b>";
    EXPECT_EQ(LineText(text->Layout().Lines()[0]), "<b>bold?</b>") << "only size tags are markup";
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits)
{
    auto text = Label("A rather long player name", {200, 40});
    // Wrapping is off so that a larger size cannot fit by taking a second line; the width of 200
    // is then what limits the size.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 14;
    text->resizeTextMaxSize = 26;
    const int used = text->UsedFontSize();
    EXPECT_GE(used, 14);
    EXPECT_LT(used, 26);
    EXPECT_LE(text->Layout().Width(), 200.0f);
    // One size larger is already too wide, so the chosen size is the largest that fits. It stays
    // below the maximum of 26, so the next size was still allowed.
    EXPECT_GT(FontLibrary::MeasureWidth(*Font::Default(), false, used + 1, text->text), 200.0f);

    text->text = "Bo";
    EXPECT_EQ(text->UsedFontSize(), 26);
}

TEST_F(UiTextTest, TruncateDropsLinesThatDoNotFitAndOverflowKeepsThem)
{
    const float lineHeight = FontLibrary::LineHeight(*Font::Default(), false, 20);
    // Tall enough for one line but not for two, so truncation must leave exactly one of the three.
    auto text = Label("one\ntwo\nthree", {300, lineHeight * 1.5f});
    EXPECT_EQ(text->Layout().Lines().size(), 1u);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().Lines().size(), 3u);
}

TEST_F(UiTextTest, CentredTextIsDrawnAroundTheRectangleCentre)
{
    auto text = Label("Spin", {400, 200}, 40);
    text->alignment = TextAnchor::MiddleCenter;
    NullRenderer renderer;
    UiDrawer::DrawFrame(renderer);
    // Stops here on an empty frame, because the bounds below would keep their starting values and
    // mean nothing.
    ASSERT_FALSE(renderer.LastFrame().empty());
    // The bounds start inside out, so the first corner replaces all four of them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Quad& quad : renderer.LastFrame()) {
        ASSERT_TRUE(quad.texture);
        for (const Vector2& c : quad.corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y);
        }
    }
    // The middle of the drawn quads should be the middle of a 1080 x 1920 screen. A few pixels are
    // allowed because glyph quads need not lie evenly around the centre.
    EXPECT_NEAR((left + right) * 0.5f, 540.0f, 2.0f);
    EXPECT_NEAR((bottom + top) * 0.5f, 960.0f, 4.0f);
}

} // namespace
