/*
 * Checks how pointer input reaches UI objects: which object a raycast finds on top, which handlers
 * get press, tap, drag, enter and exit, and when a button calls its listeners. A test builds
 * images on the fixture's canvas, moves a PointerDriver over them in screen pixels, then reads
 * what the handlers left behind. Recorder components append to one shared list, so the order of
 * events across objects can be compared, while TapCounter keeps a count per object. The list
 * outlives a single test and has to be emptied before the next one starts.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Events/IBeginDragHandler.h"
#include "Engine/Events/IDragHandler.h"
#include "Engine/Events/IEndDragHandler.h"
#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/Events/IPointerDownHandler.h"
#include "Engine/Events/IPointerEnterHandler.h"
#include "Engine/Events/IPointerExitHandler.h"
#include "Engine/Events/IPointerUpHandler.h"
#include "Engine/Events/PointerDriver.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the recorders of a whole test, so its order is the order of delivery across objects,
// not just within one.
std::vector<std::string> g_events;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    // A click is noted as "tap", which is the word the expectations search for.
    void OnPointerClick(PointerEventData&) override { Note("tap"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* event) { g_events.push_back(Name() + ":" + event); }
};

// Only taps, so a drag threshold is never in play for it.
class TapCounter : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++taps; }
    int taps = 0;
};

class UiEventTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        // The list is global while a fixture object lives for one test; without this, Saw() could
        // find events left by an earlier test.
        g_events.clear();
        canvas = MakeCanvas();
    }

    // An image with a recorder; at the default screen one canvas unit is one pixel, origin at the centre.
    Ref<Image> Target(const std::string& name, Vector2 position, const Ref<Transform>& parent = {})
    {
        // An empty parent means the canvas itself. The size is fixed at 100 x 100, so a target at
        // x = 30 spans -20 to 80; the tests choose their points from such spans.
        auto image = MakeImage(name, parent ? parent : canvas->GetTransform(), {100, 100}, position);
        image->GetGameObject()->AddComponent<Recorder>();
        return image;
    }

    // Moves the origin from the middle of the screen to its lower-left corner: canvas point (20,
    // 0) becomes pixel (560, 960). It holds only while the canvas scale is 1.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(540, 960); }

    bool Saw(const std::string& event) const { return std::find(g_events.begin(), g_events.end(), event) != g_events.end(); }

    // Relies on RaycastAll listing the topmost hit first. When nothing is hit the result is an
    // empty name, so a miss shows up as a failed comparison and not as a read from an empty list.
    std::string TopmostName(Vector2 canvasPoint) const
    {
        const auto hits = EventSystem::RaycastAll(Screen(canvasPoint));
        return hits.empty() ? "" : hits.front().gameObject->Name();
    }

    Ref<Canvas> canvas;
    PointerDriver pointer;
};

TEST_F(UiEventTest, LaterSiblingsAndLaterCanvasesAreOnTop)
{
    Target("First", {0, 0});
    Target("Second", {30, 0});
    // First spans x -50 to 50 and Second -20 to 80, so x = 20 lies in both and tests the order,
    // while x = -40 lies in First alone.
    EXPECT_EQ(TopmostName({20, 0}), "Second");
    EXPECT_EQ(TopmostName({-40, 0}), "First");

    auto other = MakeCanvas("Other");
    MakeImage("Cover", other->GetTransform(), {300, 300});
    EXPECT_EQ(TopmostName({20, 0}), "Cover");
    // Sorting order outranks creation order: at -1 the later canvas falls behind the first one,
    // and Second is on top again.
    other->sortingOrder = -1;
    EXPECT_EQ(TopmostName({20, 0}), "Second");
}

TEST_F(UiEventTest, RaycastSkipsNonTargetsAndSubtreesOfNonBlockingGroups)
{
    Target("Under", {0, 0});
    auto over = Target("Over", {0, 0});
    // Over has the same place and size as Under and is the later sibling, so it would win if it
    // were still a raycast target.
    over->raycastTarget = false;
    EXPECT_EQ(TopmostName({0, 0}), "Under");

    auto panel = MakeRect("Panel", canvas->GetTransform(), {400, 400});
    auto group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    Target("Ghost", {0, 0}, panel);
    EXPECT_EQ(TopmostName({0, 0}), "Ghost");
    group->alpha = 0.0f;
    EXPECT_EQ(TopmostName({0, 0}), "Ghost") << "an invisible group still blocks";
    // Set on the panel, yet it must take out Ghost, which is a child of the panel; the hit then
    // falls through to Under.
    group->blocksRaycasts = false;
    EXPECT_EQ(TopmostName({0, 0}), "Under");
}

TEST_F(UiEventTest, TapGoesToTheFirstHandlerUpTheHierarchy)
{
    auto parent = Target("Parent", {0, 0});
    // Child has no handler of its own and lies over the middle of Parent. The ray hits Child, and
    // the press, release and tap have to climb to Parent.
    auto child = MakeImage("Child", parent->GetTransform(), {20, 20});
    auto taps = parent->GetGameObject()->AddComponent<TapCounter>();
    pointer.Tap(Screen({0, 0}));
    EXPECT_EQ(taps->taps, 1);
    EXPECT_TRUE(Saw("Parent:down"));
    EXPECT_TRUE(Saw("Parent:up"));
    EXPECT_TRUE(Saw("Parent:tap"));
    EXPECT_TRUE(Saw("Child:enter") || Saw("Parent:enter"));
}

TEST_F(UiEventTest, PressThatBecameADragDeliversNoTapAndItsEventsStayWithItsStart)
{
    Target("Start", {0, 0});
    Target("Other", {200, 0});
    pointer.Press(Screen({0, 0}));
    // Five pixels from the press is too little to start a drag, so no begin event may exist yet;
    // the longer move that follows crosses the threshold.
    pointer.MoveTo(Screen({5, 0}));
    EXPECT_FALSE(Saw("Start:begin")) << "below the drag threshold";
    pointer.MoveTo(Screen({200, 0}), 4);
    pointer.Release();

    // Keeps only the drag events, in order of arrival, because enter, exit, down and up are mixed
    // in with them in the shared list.
    const std::vector<std::string> dragEvents = [] {
        std::vector<std::string> kept;
        for (const std::string& e : g_events) {
            if (e.find(":begin") != std::string::npos || e.find(":drag") != std::string::npos || e.find(":end") != std::string::npos) {
                kept.push_back(e);
            }
        }
        return kept;
    }();
    // Begin, one or more drags, and end make at least three. This has to stop the test on failure,
    // since front() and back() below need a list that is not empty.
    ASSERT_GE(dragEvents.size(), 3u);
    EXPECT_EQ(dragEvents.front(), "Start:begin");
    EXPECT_EQ(dragEvents.back(), "Start:end");
    // Checks everything between the first and the last entry. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < dragEvents.size(); ++i) {
        EXPECT_EQ(dragEvents[i], "Start:drag");
    }
    EXPECT_TRUE(Saw("Start:exit")) << "enter and exit keep flowing during a drag";
    EXPECT_TRUE(Saw("Other:enter"));
    EXPECT_TRUE(Saw("Start:up"));
    EXPECT_FALSE(Saw("Start:tap"));
    EXPECT_FALSE(Saw("Other:tap"));
}

TEST_F(UiEventTest, ReleaseOverAnotherObjectIsNoTap)
{
    auto first = Target("First", {0, 0});
    // Second spans x 55 to 155 and First -50 to 50. The press at 45 is therefore on First and the
    // release at 60 on Second.
    auto second = Target("Second", {105, 0});
    auto firstTaps = first->GetGameObject()->AddComponent<TapCounter>();
    auto secondTaps = second->GetGameObject()->AddComponent<TapCounter>();
    // The move is 15 pixels, which could count as a drag and suppress the tap by itself. A huge
    // threshold rules that out, so only the change of object can explain the missing tap.
    EventSystem::DragThreshold = 1000.0f;
    pointer.Press(Screen({45, 0}));
    pointer.MoveTo(Screen({60, 0}));
    pointer.Release();
    // The threshold is static and would otherwise stay at 1000 for the tests that follow.
    EventSystem::DragThreshold = 10.0f;
    EXPECT_EQ(firstTaps->taps, 0);
    EXPECT_EQ(secondTaps->taps, 0);
}

TEST_F(UiEventTest, FingerDrivesEventsAndLeavesWhenLifted)
{
    Target("Pad", {0, 0});
    PointerDriver finger(1);
    finger.Tap(Screen({0, 0}));
    EXPECT_TRUE(Saw("Pad:enter"));
    EXPECT_TRUE(Saw("Pad:tap"));
    // The exit comes without any move away from the pad: lifting the finger ends its hover.
    EXPECT_TRUE(Saw("Pad:exit"));
}

TEST_F(UiEventTest, ButtonListenersAccumulateAndNeedAnInteractableButton)
{
    auto image = MakeImage("Button", canvas->GetTransform());
    auto button = image->GetGameObject()->AddComponent<Button>();
    int first = 0;
    int second = 0;
    button->onClick.AddListener([&] { ++first; });
    button->onClick.AddListener([&] { ++second; });
    pointer.Tap(Screen({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The counter must stay at 1 from the first tap, and the image must take on the disabled
    // colour.
    button->interactable = false;
    pointer.Tap(Screen({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(image->Tint(), button->colors.disabledColor);

    button->interactable = true;
    // The button itself is interactable again, so this tap can be refused only because of the
    // group on its ancestor, the canvas.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->interactable = false;
    pointer.Tap(Screen({0, 0}));
    EXPECT_EQ(first, 1);
}

TEST_F(UiEventTest, HitTestSeesTheLayoutOfCellsAddedInTheSameFrame)
{
    auto grid = MakeRect("Grid", canvas->GetTransform(), {200, 200});
    auto layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 100};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    for (int k = 0; k < 4; ++k) {
        Target("Cell" + std::to_string(k), {});
        g_events.clear();
    }
    for (int k = 0; k < 4; ++k) {
        // The cells join the grid in the order of k, which makes k the cell index. No frame passes
        // before the raycast, so the hit test has to see the new arrangement without waiting for
        // one.
        GameObject::Find("Cell" + std::to_string(k))->GetTransform()->SetParent(grid, false);
    }
    // Cell 3 is in the second column of the second row: the grid's lower-right quarter.
    EXPECT_EQ(TopmostName({50, -50}), "Cell3");
    EXPECT_EQ(TopmostName({-50, 50}), "Cell0");
}

} // namespace
