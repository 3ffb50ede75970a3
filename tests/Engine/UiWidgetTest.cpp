/*
 * Drives the UI widgets and the immediate-mode debug GUI by direct calls and by simulated taps and
 * drags, then checks values, events and drawn quads. Each test gets its own canvas, and the
 * expected numbers rest on a 1080 x 1920 screen with its origin at the bottom left, so a widget
 * made without an offset is centred on (540, 960). The debug GUI tests run the passes, which call
 * OnGUI, before they read what a panel recorded or draw its quads. GUI y counts down from the top:
 * it is 1920 minus screen y.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Events/PointerDriver.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/DebugGui.h"
#include "Engine/UI/DebugGuiBehaviour.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class UiWidgetTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        canvas = MakeCanvas();
    }

    // Builds a field in the middle of the canvas, covering x 340 to 740 and y 920 to 1000. The
    // label is an object of its own because the field shows its text through textComponent.
    Ref<InputField> Field()
    {
        auto image = MakeImage("Field", canvas->GetTransform(), {400, 80});
        auto field = image->GetGameObject()->AddComponent<InputField>();
        field->textComponent = MakeRect("Label", image->GetTransform(), {400, 80})->GetGameObject()->AddComponent<Text>();
        return field;
    }

    Ref<Canvas> canvas;
    PointerDriver pointer;
};

TEST_F(UiWidgetTest, WriteFromCodeRaisesValueChangedInsideTheWrite)
{
    auto field = Field();
    std::vector<std::string> heard;
    bool writing = false;
    // The value is recorded before the nested write, so the list keeps the order in which the
    // events were raised: "12345" first, then "123" from inside the first call. The flag keeps the
    // listener from answering its own write.
    field->onValueChanged.AddListener([&](const std::string& value) {
        heard.push_back(value);
        if (!writing && value.size() > 3) {
            writing = true;
            field->SetText(value.substr(0, 3));
            field->SetCaretPosition(3);
            writing = false;
        }
    });
    field->SetText("12345");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "12345");
    EXPECT_EQ(heard[1], "123") << "the nested write is heard before the outer one returns";
    EXPECT_EQ(field->Text(), "123");
    EXPECT_EQ(field->CaretPosition(), 3);
    EXPECT_EQ(field->textComponent->text, "123");

    field->SetText("123");
    EXPECT_EQ(heard.size(), 2u) << "no change, no event";
}

TEST_F(UiWidgetTest, ContentTypeAndCharacterLimitFilterTypedAndWrittenText)
{
    auto field = Field();
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    // Letters are dropped before the limit counts: -, 1, 2 and 3 fill the four places, and the
    // final 4 no longer fits.
    field->SetText("-1a2b34");
    EXPECT_EQ(field->Text(), "-123");

    field->contentType = ContentType::Pin;
    field->SetText("");
    field->SetCaretPosition(0);
    // The x is refused, leaving 98. Of 765 only the 7 and the 6 still fit under the limit of four.
    field->InsertText("9x8");
    field->InsertText("765");
    EXPECT_EQ(field->Text(), "9876");
    // The caret goes from 4 to 3, between the 7 and the 6, so Backspace removes the 7 and leaves
    // the caret at 2.
    field->ProcessKey(InputField::EditKey::Left);
    field->ProcessKey(InputField::EditKey::Backspace);
    EXPECT_EQ(field->Text(), "986");
    EXPECT_EQ(field->CaretPosition(), 2);

    field->contentType = ContentType::Standard;
    field->characterLimit = 3;
    // Each star takes three bytes in UTF-8, so a limit on bytes would keep just one of them.
    field->SetText("⭐⭐⭐⭐");
    EXPECT_EQ(field->Text(), "⭐⭐⭐") << "the limit counts characters, not bytes";
}

TEST_F(UiWidgetTest, PressFocusesTheFieldAndPressingElsewhereTakesFocusAway)
{
    auto field = Field();
    EXPECT_FALSE(field->IsFocused());
    pointer.Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    // This point is outside the field and has no other widget under it, so a press on nothing must
    // take the focus away too.
    pointer.Tap({40, 40});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiWidgetTest, SliderSetsWithOrWithoutItsCallback)
{
    auto slider = MakeImage("Slider", canvas->GetTransform(), {200, 20})->GetGameObject()->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });
    // wholeNumbers rounds 4.4 to 4, and the listener stays silent.
    slider->SetValueWithoutNotify(4.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    EXPECT_TRUE(heard.empty());
    // 12 is clamped to the maximum and raises one event. Writing 10 afterwards changes nothing, so
    // the count stays at one.
    slider->SetValue(12.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    ASSERT_EQ(heard.size(), 1u);
    slider->SetValue(10.0f);
    EXPECT_EQ(heard.size(), 1u);

    // The slider spans x 440 to 640, so x 490 gives 0.25 of 10, which is 2.5 and rounds up to 3.
    pointer.Tap({540 - 50, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f) << "a press a quarter of the way along";
}

TEST_F(UiWidgetTest, ScrollViewDragsItsContentWithinRangeAndClipsHits)
{
    auto viewport = MakeImage("Viewport", canvas->GetTransform(), {300, 200});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    auto scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
    auto content = MakeRect("Content", viewport->GetTransform(), {300, 600});
    // Anchors on the viewport's top edge and a pivot at the content's own top make an offset of 0
    // show the start. A larger y lifts the content and shows what lies lower.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    scroll->content = content;
    scroll->viewport = RefCast<RectTransform>(viewport->GetTransform());
    auto row = MakeImage("Row", content, {300, 50}, {0, -400});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    // The viewport covers y 860 to 1060, so this point at y 660 is 200 below its bottom edge.
    const auto hits = EventSystem::RaycastAll({540, 960 + 100 - 400});
    EXPECT_TRUE(hits.empty() || hits.front().gameObject != row->GetGameObject()) << "rows outside the viewport are clipped";

    // The drag ends above the viewport and still moves the content by the full 300. A second one
    // would reach 600 but stops at 400, the content's height of 600 less the view's 200.
    pointer.Drag({540, 900}, {540, 1200}, 6);
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
    pointer.Drag({540, 900}, {540, 1200}, 6);
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f) << "no further than the content's end";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);

    // A height of 350 leaves a range of 150, so the old offset of 400 is pulled back within a
    // frame, without a drag.
    content->SetSizeDelta({0, 350});
    Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 1e-3f) << "shrunk content comes back within its extent";
    content->SetSizeDelta({0, 100});
    Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f) << "content shorter than the view shows from its top";
}

// A debug panel with one button and a label, as an overlay would draw it.
class DebugPanel : public DebugGuiBehaviour {
public:
    // Called once for each pass. The button answers true only in the pass that completes a tap, so
    // presses counts taps and not passes.
    void OnGUI() override
    {
        passes.push_back(DebugGui::CurrentEvent());
        if (DebugGui::Button(Rect(10, 10, 200, 40), "Toggle", DebugGui::LabelStyle())) {
            ++presses;
        }
        DebugGui::Label(Rect(10, 60, 200, 40), "Status", DebugGui::LabelStyle());
    }
    std::vector<GuiEventType> passes;
    int presses = 0;
};

TEST_F(UiWidgetTest, DebugGuiButtonReportsATapInsideItInTheReleasePass)
{
    auto panel = GameObject::Create("Panel")->AddComponent<DebugPanel>();
    DebugGui::Reset();
    DebugGui::RunPasses();
    EXPECT_EQ(panel->passes, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint}));

    // GUI (20, 20) from the top-left is screen (20, 1900).
    DebugGui::QueuePointer(GuiEventType::MouseDown, {20, 1900});
    // The release may differ from the press as long as it stays on the button: this is GUI (25,
    // 25), within the button's y range of 10 to 50.
    DebugGui::QueuePointer(GuiEventType::MouseUp, {25, 1895});
    panel->passes.clear();
    DebugGui::RunPasses();
    EXPECT_EQ(panel->presses, 1);
    // The two queued events add a pass each to Layout and Repaint.
    EXPECT_EQ(panel->passes.size(), 4u);

    DebugGui::QueuePointer(GuiEventType::MouseDown, {20, 1900});
    // GUI y 420 is far below the button, so the press that began on it is dropped.
    DebugGui::QueuePointer(GuiEventType::MouseUp, {20, 1500});
    DebugGui::RunPasses();
    EXPECT_EQ(panel->presses, 1) << "released outside";
}

TEST_F(UiWidgetTest, APointerOnWhatTheDebugGuiDrewIsTheDebugGuisAlone)
{
    auto panel = GameObject::Create("Panel")->AddComponent<DebugPanel>();
    auto beneath = MakeImage("Beneath", canvas->GetTransform(), {1080, 1920})->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    beneath->onClick.AddListener([&] { ++clicks; });
    DebugGui::Reset();
    // The panel has to be drawn once before the first tap, or there would be nothing to test the
    // pointer against.
    DebugGui::RunPasses();
    struct Case {
        Vector2 screenPoint;
        // Both counts are running totals over the cases, so the order of the cases matters.
        int presses;
        int clicks;
    };
    // The debug button at GUI (20, 20) is screen (20, 1900); its label below draws no background.
    for (const Case& c : {Case{{20, 1900}, 1, 0}, Case{{20, 1850}, 1, 1}, Case{{540, 960}, 1, 2}}) {
        pointer.Tap(c.screenPoint);
        DebugGui::RunPasses();
        EXPECT_EQ(panel->presses, c.presses) << c.screenPoint.x << ", " << c.screenPoint.y;
        EXPECT_EQ(clicks, c.clicks) << c.screenPoint.x << ", " << c.screenPoint.y;
    }
}

// Rows in a 100-pixel viewport at the top-left corner, the second half out of view.
class ScrollingPanel : public DebugGuiBehaviour {
public:
    // Rows start at y 0, 60, 120 and 180 and are 50 high. A view 100 high shows the first whole
    // and the second from 60 to 100; the other two start below it.
    void OnGUI() override
    {
        DebugGui::BeginScrollView(Rect(0, 0, 200, 100), {}, Rect(0, 0, 200, 300));
        for (int row = 0; row < 4; ++row) {
            DebugGui::DrawTexture(Rect(0, static_cast<float>(row) * 60.0f, 200, 50), DebugGui::WhiteTexture());
        }
        DebugGui::EndScrollView();
    }
};

TEST_F(UiWidgetTest, DebugGuiScrollViewCutsRowsToItsViewport)
{
    GameObject::Create("Panel")->AddComponent<ScrollingPanel>();
    DebugGui::Reset();
    DebugGui::RunPasses();
    NullRenderer renderer;
    DebugGui::Draw(renderer);
    renderer.EndFrame();
    ASSERT_EQ(renderer.LastFrame().size(), 2u) << "rows wholly below the viewport are dropped";
    const Quad& cut = renderer.LastFrame()[1];
    // Screen y runs upward, so corner 0 is on the row's lower edge at 1820 and corner 1 on its
    // upper edge at 1860.
    EXPECT_FLOAT_EQ(cut.corners[0].y, 1920.0f - 100.0f) << "the second row ends at the viewport's bottom";
    EXPECT_FLOAT_EQ(cut.corners[1].y, 1920.0f - 60.0f);
    // 40 of the row's 50 pixels remain. The texture is cut by the same share, so the picture is
    // cropped and not squeezed.
    EXPECT_NEAR(cut.uv.height, 40.0f / 50.0f, 1e-5f);
}

TEST_F(UiWidgetTest, EngineResetDropsTheDebugGuiDrawnByBehavioursItDestroyed)
{
    GameObject::Create("Panel")->AddComponent<ScrollingPanel>();
    DebugGui::RunPasses();
    // The passes leave quads behind for Draw. The reset must drop them along with the panel, or
    // they would appear with no behaviour behind them.
    Runtime::Reset();
    NullRenderer renderer;
    DebugGui::Draw(renderer);
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().empty());
}

TEST_F(UiWidgetTest, DebugGuiMeasuresWrappedTextAndClampsScrolling)
{
    GuiStyle style;
    style.fontSize = 14;
    style.wordWrap = true;
    const std::string line = "[Ads] interstitial loaded after a long wait on the network";
    const float oneLine = style.CalcHeight("[Ads]", 1000);
    // More than two and a half lines means the text wrapped onto at least three.
    EXPECT_GT(style.CalcHeight(line, 120), oneLine * 2.5f);
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(style.CalcHeight(line, 120), oneLine);

    // The content is 300 high in a view of 100, so the furthest offset is 200 and the 500 asked
    // for is cut to that.
    const Vector2 scroll = DebugGui::BeginScrollView(Rect(0, 0, 100, 100), {0, 500}, Rect(0, 0, 80, 300));
    DebugGui::EndScrollView();
    EXPECT_FLOAT_EQ(scroll.y, 200.0f);
}

} // namespace
