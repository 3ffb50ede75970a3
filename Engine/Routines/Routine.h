#pragma once

#include "Engine/Routines/RoutineState.h"
#include "Engine/Routines/RoutineWait.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

// A frame-spanning routine: a C++20 coroutine returning Routine. Calling the coroutine only
// makes the routine; `component.StartRoutine(routine)` starts it, running its first step inside
// that call. Inside, `co_await` one of the engine's waits; `co_await` of another Routine value
// starts it on the same host and waits for it to end (it is stopped with the outer one).
//
//     Engine::Routine Blink(Engine::Ref<Image> image)
//     {
//         while (image) {
//             co_await Engine::WaitForSeconds(0.5f);
//             ...
//         }
//     }
//
// Service Tasks are not awaited directly in a routine (their continuation would bypass the
// routine's host); wait for them with WaitUntil.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler; the routine value is empty afterwards.
    Handle Release() { return std::exchange(_frame, {}); }

    bool IsReady() const { return false; }
    bool Park(const std::shared_ptr<RoutineState>& routine);

private:
    explicit Routine(Handle frame) : _frame(frame) {}

    Handle _frame;
};

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <RoutineWait Wait>
    auto await_transform(Wait&& wait)
    {
        return Awaiter<std::remove_cvref_t<Wait>>{std::forward<Wait>(wait), this};
    }

    // Set by the scheduler when the routine starts.
    std::weak_ptr<RoutineState> state;

private:
    template <typename Wait>
    struct Awaiter {
        Wait wait;
        promise_type* promise;

        bool await_ready() { return wait.IsReady(); }
        bool await_suspend(std::coroutine_handle<>) { return wait.Park(promise->state.lock()); }
        void await_resume() {}
    };
};

} // namespace Engine
