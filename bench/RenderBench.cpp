// One frame of a busy canvas drawn off-screen with the software renderer: 500 images (half with sprites),
// 100 texts and 300 running tweens, updated and drawn.
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Render/Display.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int ImageCount = 500;
constexpr int TextCount = 100;
constexpr int TweenCount = 300;

// SetParent comes before the size and position, so both are set on a rect that already hangs under
// its parent. The returned rect also leads to the object, which the callers use to add an Image or
// Text.
Ref<RectTransform> Child(const std::string& name, const Ref<Transform>& parent, Vector2 size, Vector2 position)
{
    auto rect = GameObject::Create(name)->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void BuildScene()
{
    auto canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto root = canvas->GetTransform();
    auto sprite = Sprite::FromPixels(2, 2, {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)}, "Block");
    std::vector<Ref<RectTransform>> images;
    for (int i = 0; i < ImageCount; ++i) {
        // Integer division picks the row and the remainder the column, giving 20 columns by 25
        // rows. Image 0 lands at (-475, -700); image 499 has column 19 and row 24, so it lands at
        // (475, 740).
        const Vector2 position(static_cast<float>(i % 20) * 50.0f - 475.0f, static_cast<float>(i / 20) * 60.0f - 700.0f);
        auto rect = Child("Image" + std::to_string(i), root, {40, 40}, position);
        auto image = rect->GetGameObject()->AddComponent<Image>();
        image->color = Color(0.2f + 0.001f * static_cast<float>(i), 0.5f, 0.8f, 1.0f);
        if (i % 2 == 0) {
            image->sprite = sprite;
        }
        images.push_back(rect);
    }
    for (int i = 0; i < TextCount; ++i) {
        // The texts form 5 columns by 20 rows: text 0 is at (-400, -860) and text 99 at (400,
        // 850).
        const Vector2 position(static_cast<float>(i % 5) * 200.0f - 400.0f, static_cast<float>(i / 5) * 90.0f - 860.0f);
        auto text = Child("Text" + std::to_string(i), root, {190, 60}, position)->GetGameObject()->AddComponent<Text>();
        text->text = "Score " + std::to_string(1000 + i * 37);
        text->fontSize = 28;
        text->alignment = TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < TweenCount; ++i) {
        // TweenCount must not exceed ImageCount, because the index is not checked. Durations run
        // from 0.5 to 0.799, so the tweens drift apart instead of all turning round in the same
        // frame.
        Tweens::Scale(images[static_cast<std::size_t>(i)], 1.2f, 0.5f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_DrawAndUpdateBusyCanvas(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    PlayerPrefs::OpenInMemory();
    Runtime::Reset();
    // Without a display the function returns before it builds the scene or enters the timed loop.
    if (!Display::Open(DisplayMode::Offscreen, 540, 960)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    BuildScene();
    // One frame runs outside the timed loop, so first-frame work on the new scene is not counted.
    Runtime::RunFrame();
    for (auto _ : state) {
        Runtime::RunFrame();
    }
    // The library may call this function several times while it settles on an iteration count, so
    // each call has to leave no scene or display behind for the next.
    Runtime::Reset();
    Display::Close();
}

} // namespace

BENCHMARK(BM_DrawAndUpdateBusyCanvas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv);
}
