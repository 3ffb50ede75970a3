/*
 * Checks an on-screen ads log panel without a display: its fonts, size, taps, status rows and the
 * short store of tagged log lines behind it. The fixture makes one overlay for each test at a DPI
 * of zero. Taps take effect in the next DebugGui pass, and a NullRenderer then records the quads
 * drawn, from which the helpers read the backdrop's size or find a text's glyphs in a given
 * colour. The log tests write through Engine::Log and read the lines back from the overlay's
 * static store.
 */
#include "Support/UiTestFixture.h"

#include "Effects/Ads/AdsDebugOverlay.h"
#include "Engine/Render/FontLibrary.h"
#include "Support/AdsScript.h"
#include "Engine/Events/PointerDriver.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/DebugGui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace EffectsTest {
namespace {

using Kelvaro::Effects::AdsDebugOverlay;

class AdsDebugOverlayTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the DPI is saved and zeroed before the overlay
        // exists, so the overlay draws with the same font sizes as the fixture's own styles.
        UiTestFixture::SetUp();
        _dpi = Engine::Screen::Dpi();
        Engine::Screen::SetDpi(0.0f);
        overlay = Engine::GameObject::Create("Overlay")->AddComponent<AdsDebugOverlay>();
    }
    void TearDown() override
    {
        // The DPI is global to the screen, so it is put back for whichever test runs next.
        Engine::Screen::SetDpi(_dpi);
        UiTestFixture::TearDown();
    }

    // The panel's backdrop, the first thing the pass draws, as (width, height) in pixels.
    static Engine::Vector2 BackdropSize()
    {
        // The pass handles queued input first, so calling this right after TapHeader already
        // measures the toggled panel.
        Engine::DebugGui::RunPasses();
        Engine::NullRenderer renderer;
        Engine::DebugGui::Draw(renderer);
        renderer.EndFrame();
        EXPECT_FALSE(renderer.LastFrame().empty());
        const Engine::Quad& backdrop = renderer.LastFrame().front();
        // Corner 2 lies diagonally opposite corner 0, and corner 1 differs from it in height, so
        // two subtractions give both sides.
        return {backdrop.corners[2].x - backdrop.corners[0].x, backdrop.corners[1].y - backdrop.corners[0].y};
    }

    static void TapHeader()
    {
        // Pointer y counts up from the bottom of the screen, so this point is 15 pixels below the
        // top, about the middle of the 32-pixel header. The two events are merely queued: nothing
        // toggles until the next pass.
        const Engine::Vector2 point(40.0f, static_cast<float>(Engine::Screen::Height()) - 15.0f);
        Engine::DebugGui::QueuePointer(Engine::GuiEventType::MouseDown, point);
        Engine::DebugGui::QueuePointer(Engine::GuiEventType::MouseUp, point);
    }

    static std::vector<std::string> StoredTexts()
    {
        std::vector<std::string> texts;
        for (const AdsDebugOverlay::LogLine& line : AdsDebugOverlay::StoredLines()) {
            texts.push_back(line.Text);
        }
        return texts;
    }

    // The quads one pass of the overlay draws.
    static std::vector<Engine::Quad> Repaint()
    {
        Engine::DebugGui::RunPasses();
        Engine::NullRenderer renderer;
        Engine::DebugGui::Draw(renderer);
        renderer.EndFrame();
        return renderer.LastFrame();
    }

    // Whether the quads hold the text laid out at that width, in the style's colour.
    static bool Drew(const std::vector<Engine::Quad>& quads, const std::string& text, const Engine::GuiStyle& style, float width)
    {
        const Engine::TextLayout layout = style.Layout(text, width);
        // Stays false for a text that lays out to no pieces, so an empty layout never counts as
        // drawn.
        bool any = false;
        for (const Engine::TextLayout::Line& line : layout.Lines()) {
            for (const Engine::TextLayout::Piece& piece : line.pieces) {
                // The match is by texture identity, which relies on the font library handing back
                // the same texture for an equal run. One missing piece fails the whole text.
                const std::shared_ptr<const Engine::Texture> glyphs = Engine::FontLibrary::RenderRun(piece.run);
                const bool drawn = std::any_of(quads.begin(), quads.end(), [&](const Engine::Quad& quad) {
                    return quad.texture == glyphs && quad.color == style.textColor;
                });
                if (!drawn) {
                    return false;
                }
                any = true;
            }
        }
        return any;
    }

    static constexpr float PanelWidth = 720.0f;
    // Built for the DPI that SetUp forces; any other value would give runs of a different size,
    // and Drew would find nothing.
    const AdsDebugOverlay::Styles styles = AdsDebugOverlay::MakeStyles(0.0f);
    Engine::Ref<AdsDebugOverlay> overlay;

private:
    float _dpi = 0.0f;
};

TEST_F(AdsDebugOverlayTest, FontSizesFollowTheDpiWithTheirFloors)
{
    struct Case {
        float dpi;
        int header;
        int status;
        int log;
    };
    // In all three rows the status font is 2 points below the header and the log font 2 below
    // that. Zero DPI gives the floors 14, 12 and 10.
    for (const Case& c : {Case{0.0f, 14, 12, 10}, Case{160.0f, 15, 13, 11}, Case{441.0f, 39, 37, 35}}) {
        const AdsDebugOverlay::Styles styles = AdsDebugOverlay::MakeStyles(c.dpi);
        EXPECT_EQ(styles.header.fontSize, c.header) << c.dpi;
        EXPECT_EQ(styles.ok.fontSize, c.status) << c.dpi;
        EXPECT_EQ(styles.warn.fontSize, c.status) << c.dpi;
        EXPECT_EQ(styles.err.fontSize, c.status) << c.dpi;
        EXPECT_EQ(styles.log.fontSize, c.log) << c.dpi;
        EXPECT_EQ(styles.header.fontStyle, Engine::FontStyle::Bold);
        EXPECT_TRUE(styles.log.wordWrap);
    }
}

TEST_F(AdsDebugOverlayTest, ThePanelStartsAsItsHeaderRowAndExpandsToFitTheScreen)
{
    EXPECT_TRUE(overlay->IsCollapsed());
    EXPECT_EQ(BackdropSize(), Engine::Vector2(728.0f, 32.0f)) << "14-point header row + 6, + 12";
    TapHeader();
    // Called for its pass, which carries out the queued tap; the size is ignored here.
    BackdropSize();
    EXPECT_FALSE(overlay->IsCollapsed());

    struct Case {
        int width;
        int height;
        Engine::Vector2 backdrop;
    };
    // The width is the screen's less 8, up to 728: 300 gives 292. The height is half the screen's,
    // up to 800: 600 gives 300, while 1920 would give 960 and is held at 800.
    for (const Case& c : {Case{300, 600, {292.0f, 300.0f}}, Case{2000, 1200, {728.0f, 600.0f}}, Case{1080, 1920, {728.0f, 800.0f}}}) {
        SetScreen(c.width, c.height);
        EXPECT_EQ(BackdropSize(), c.backdrop) << c.width << " x " << c.height;
    }
    TapHeader();
    EXPECT_EQ(BackdropSize(), Engine::Vector2(728.0f, 32.0f));
    EXPECT_TRUE(overlay->IsCollapsed());
}

TEST_F(AdsDebugOverlayTest, TapsOnThePanelNeverReachTheButtonBeneathIt)
{
    const Engine::Ref<Engine::Canvas> canvas = MakeCanvas();
    auto beneath = MakeImage("Back", canvas->GetTransform(), {1080, 1920})->GetGameObject()->AddComponent<Engine::Button>();
    int clicks = 0;
    beneath->onClick.AddListener([&] { ++clicks; });
    // One pass before the first tap lets the overlay lay out its panel, so there is something to
    // take the tap from the button.
    Engine::DebugGui::RunPasses();
    Engine::PointerDriver pointer;
    const Engine::Vector2 header(40.0f, static_cast<float>(Engine::Screen::Height()) - 15.0f);
    pointer.Tap(header);
    Engine::DebugGui::RunPasses();
    EXPECT_FALSE(overlay->IsCollapsed());
    // 400 pixels below the top is far outside the collapsed header, so this tap is kept from the
    // button by the expanded panel alone. The same point is tapped again after collapsing.
    pointer.Tap({40.0f, static_cast<float>(Engine::Screen::Height()) - 400.0f});
    Engine::DebugGui::RunPasses();
    EXPECT_EQ(clicks, 0) << "the header and the expanded panel take their taps";
    pointer.Tap(header);
    Engine::DebugGui::RunPasses();
    EXPECT_TRUE(overlay->IsCollapsed());
    pointer.Tap({40.0f, static_cast<float>(Engine::Screen::Height()) - 400.0f});
    EXPECT_EQ(clicks, 1) << "below the collapsed panel the button takes the tap";
}

TEST_F(AdsDebugOverlayTest, StatusRowsShowEachPlacementsStateInItsColour)
{
    TapHeader();
    EXPECT_TRUE(Drew(Repaint(), "AdManager.Instance == null — bootstrap FAILED", styles.err, PanelWidth));

    // With a fill rate of zero no ad ever loads, which holds the three placements at pending.
    EngineTest::AdsScript::Configure([](Platform::Ads::AdNetworkSettings& settings) { settings.fillRate = 0.0; });
    EngineTest::AdsScript::StartManager();
    const std::vector<Engine::Quad> quads = Repaint();
    EXPECT_TRUE(Drew(quads, "SDK Init: OK", styles.ok, PanelWidth));
    for (const char* pending : {"Banner: pending...", "Interstitial: pending...", "Rewarded: pending..."}) {
        EXPECT_TRUE(Drew(quads, pending, styles.warn, PanelWidth)) << pending;
    }
    EXPECT_FALSE(Drew(quads, "Rewarded: READY", styles.ok, PanelWidth));
}

// On a short screen the log's viewport holds a few rows: it shows the newest line, stamped with its
// seconds since start, in its severity's colour.
TEST_F(AdsDebugOverlayTest, TheLogShowsStampedRowsScrolledToTheNewest)
{
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    // Half of 300 leaves an expanded panel 150 pixels high, too short for twelve log rows.
    SetScreen(1080, 300);
    TapHeader();
    for (int i = 1; i <= 12; ++i) {
        Engine::Log::Warning("[Ads] row " + std::to_string(i));
    }
    // The first pass opens the panel with its new rows; the quads checked come from the pass after
    // it.
    Repaint();
    const std::vector<Engine::Quad> quads = Repaint();
    const auto rowText = [](const AdsDebugOverlay::LogLine& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.1fs · ", line.TimeStamp);
        return stamp + line.Text;
    };
    const std::vector<AdsDebugOverlay::LogLine> lines = AdsDebugOverlay::StoredLines();
    ASSERT_EQ(lines.back().Text, "[Ads] row 12");
    // Rows wrap at the panel's width less 20, and the layout must use that same width to produce
    // the same runs.
    const float rowWidth = PanelWidth - 20.0f;
    EXPECT_TRUE(Drew(quads, rowText(lines.back()), styles.warn, rowWidth)) << rowText(lines.back());
    // The twelve warnings have pushed out the lines logged at start, so the front is row 1, also a
    // warning. Its absence is therefore not just a difference in colour.
    EXPECT_FALSE(Drew(quads, rowText(lines.front()), styles.warn, rowWidth)) << "the oldest is scrolled out of view";
}

TEST_F(AdsDebugOverlayTest, OnlyTaggedLinesAreKeptAndTheThirteenthDropsTheOldest)
{
    // The tag must open the line in this exact case, so the first two are ignored and the bare tag
    // is stored. The twelve lines after it make thirteen, one more than the store holds.
    Engine::Log::Info(" [Ads] leading blank");
    Engine::Log::Info("[ads] other case");
    Engine::Log::Info("[Ads]");
    for (int i = 1; i <= 12; ++i) {
        Engine::Log::Warning("[Ads] line " + std::to_string(i));
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        expected.push_back("[Ads] line " + std::to_string(i));
    }
    EXPECT_EQ(StoredTexts(), expected) << "the bare tag was kept, then dropped as the oldest";
    EXPECT_EQ(AdsDebugOverlay::StoredLines().front().Severity, Engine::LogLevel::Warning);
}

TEST_F(AdsDebugOverlayTest, LinesFromManyThreadsAreCapturedSafely)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Engine::Log::Info("[Ads] thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // Runs passes while the writers are still logging, so the overlay reads its store as it is
    // being filled.
    for (int frame = 0; frame < 20; ++frame) {
        Engine::DebugGui::RunPasses();
    }
    // Joining before the store is read fixes its contents; 800 lines were written and twelve
    // remain.
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::vector<std::string> texts = StoredTexts();
    ASSERT_EQ(texts.size(), 12u);
    for (const std::string& text : texts) {
        EXPECT_TRUE(text.starts_with("[Ads] thread ")) << text;
    }
    EXPECT_TRUE(texts.back().ends_with(" line 199")) << "the newest is some thread's last line";
}

TEST_F(AdsDebugOverlayTest, ASecondOverlayDestroysItselfAndLeavesTheFirstListening)
{
    Engine::Ref<AdsDebugOverlay> second = Engine::GameObject::Create("Second")->AddComponent<AdsDebugOverlay>();
    // Destruction takes effect within the frame, after which the reference to the copy tests
    // false.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsDebugOverlay::Instance(), overlay);
    Engine::Log::Info("[Ads] still heard");
    EXPECT_EQ(StoredTexts().back(), "[Ads] still heard");
}

} // namespace
} // namespace EffectsTest
