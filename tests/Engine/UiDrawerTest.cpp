#include "Support/UiTestFixture.h"

#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Outline.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class UiDrawerTest : public EngineTest::UiTestFixture {};

TEST_F(UiDrawerTest, AFullyTransparentGroupSendsNoQuadsUntilItShowsAgain)
{
    SetScreen(200, 200);
    auto canvas = MakeCanvas();
    auto panel = MakeRect("Panel", canvas->GetTransform(), {100, 100});
    auto group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    auto image = MakeImage("Framed", panel, {40, 40});
    image->GetGameObject()->AddComponent<Outline>();
    MakeImage("Outside", canvas->GetTransform(), {10, 10}, {80, 80});
    NullRenderer renderer(200, 200);

    group->alpha = 0.0f;
    UiDrawer::DrawFrame(renderer);
    EXPECT_EQ(renderer.LastFrame().size(), 1u) << "only the image outside the group";

    group->alpha = 0.5f;
    UiDrawer::DrawFrame(renderer);
    EXPECT_EQ(renderer.LastFrame().size(), 6u) << "the outside image, the framed one and its four outline copies";
}

} // namespace
