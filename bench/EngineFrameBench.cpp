/*
 * Measures a whole engine frame without drawing, under a fixed load of component updates, routines
 * and queued callbacks. The load is built once, and only the callbacks are posted anew for each
 * frame.
 */
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Routines/WaitForNextFrame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ObjectCount = 100;
constexpr int ComponentsPerObject = 10;
constexpr int RoutineCount = 200;
constexpr int ContinuationCount = 100;

// A component with a little per-frame work, so updates are not optimised away.
class Ticker : public Engine::Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += 1.0f; }
};

// Counts one step per resumption and never ends by itself; the counter must outlive the routine.
Engine::Routine Loop(int* steps)
{
    for (;;) {
        ++*steps;
        co_await Engine::WaitForNextFrame();
    }
}

// One headless frame with 1,000 live components, 200 running routines and 100 main-thread
// continuations waiting to be drained.
void BM_HeadlessFrame(benchmark::State& state)
{
    Engine::Log::SetEchoToStderr(false);
    Engine::Runtime::Reset();
    std::vector<Engine::Ref<Ticker>> hosts;
    for (int i = 0; i < ObjectCount; ++i) {
        Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Object" + std::to_string(i));
        for (int k = 0; k < ComponentsPerObject; ++k) {
            hosts.push_back(object->AddComponent<Ticker>());
        }
    }
    int routineSteps = 0;
    for (int i = 0; i < RoutineCount; ++i) {
        // Each routine gets a component of its own, so RoutineCount may not exceed the 1,000
        // hosts. With ten components per object, the 200 routines sit on the first 20 objects.
        hosts[static_cast<std::size_t>(i)]->StartRoutine(Loop(&routineSteps));
    }
    int continuations = 0;
    // An untimed frame keeps first-frame work out of the measurement.
    Engine::Runtime::RunFrame();

    for (auto _ : state) {
        for (int i = 0; i < ContinuationCount; ++i) {
            // Posting is timed along with the frame that follows.
            Engine::MainThreadQueue::Post([&continuations] { ++continuations; });
        }
        Engine::Runtime::RunFrame();
    }
    benchmark::DoNotOptimize(routineSteps);
    benchmark::DoNotOptimize(continuations);
    Engine::Runtime::Reset();
}

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
