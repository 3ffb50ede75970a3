/*
 * Asks UiDrawer for the clear colour as cameras are created, disabled, deactivated and destroyed.
 * No frame runs between a change and the query, so the answer must follow the current state at
 * once.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/UiDrawer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraClearColorTest : public EngineTest::EngineTestFixture {
protected:
    static Ref<Camera> MakeCamera(const std::string& name, Color background)
    {
        auto camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }
};

TEST_F(CameraClearColorTest, FramesClearToTheFirstEnabledCamerasBackground)
{
    EXPECT_EQ(UiDrawer::ClearColor(), Camera::DefaultBackground);
    const Color red(1, 0, 0);
    const Color green(0, 1, 0);
    auto first = MakeCamera("First", red);
    auto second = MakeCamera("Second", green);
    // Both cameras are enabled here, so the one created first wins.
    EXPECT_EQ(UiDrawer::ClearColor(), red);

    first->SetEnabled(false);
    EXPECT_EQ(UiDrawer::ClearColor(), green);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(UiDrawer::ClearColor(), Camera::DefaultBackground);

    // The second camera's object is still inactive, so destroying the first below leaves no usable
    // camera and the default returns.
    first->SetEnabled(true);
    EXPECT_EQ(UiDrawer::ClearColor(), red);
    Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(UiDrawer::ClearColor(), Camera::DefaultBackground);
}

} // namespace
