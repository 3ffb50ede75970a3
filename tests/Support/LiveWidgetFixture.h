#pragma once

#include "Support/LiveBackendFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Text/NumberCulture.h"
#include "Engine/UI/RectTransform.h"

#include <string>

namespace EngineTest {

// A live-server test of widgets: a canvas, the invariant number culture ("1,234") and helpers that build
// the objects a scene builder would wire into a screen's fields.
class LiveWidgetFixture : public LiveBackendFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A rectangle object under the canvas.
    Engine::Ref<Engine::GameObject> Make(const std::string& name);
    template <class T>
    Engine::Ref<T> Add(const std::string& name)
    {
        return Make(name)->AddComponent<T>();
    }

    Engine::Ref<Engine::Transform> canvas;

private:
    Engine::NumberCulture _culture;
};

} // namespace EngineTest
