/*
 * Checks how a result or fault travels from a completion source, a coroutine or a worker to
 * whatever awaits it, and on which thread the awaiter continues. A completion on the main thread
 * resumes awaiters inside the completing call, while one from another thread is queued until the
 * main thread drains the queue. Small coroutines record what they saw or throw on cue, and the
 * tests time their completions around them. The queue is shared by the tests, so the fixture
 * drains it before and after each one.
 */
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tasks/Tasks.h"
#include "Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Engine::LogLevel;
using Engine::MainThreadQueue;
using Engine::Task;
using Engine::TaskCompletionSource;
using Engine::Tasks;

// What an awaiting coroutine saw when it resumed.
struct Resumption {
    bool resumed = false;
    bool onMainThread = false;
    int value = 0;
    std::string error;
};

// Turns a fault into recorded text, so awaiting a failed task does not make this coroutine fail as
// well. The record is held by reference across the suspension, so it must outlive the coroutine.
Task<void> AwaitAndRecord(Task<int> task, Resumption& seen)
{
    try {
        seen.value = co_await task;
    } catch (const std::exception& error) {
        seen.error = error.what();
    }
    seen.resumed = true;
    seen.onMainThread = MainThreadQueue::IsMainThread();
}

// Awaits strictly in order: if the second task finishes first, its result is not read until the
// first is done.
Task<int> AddAfter(Task<int> first, Task<int> second)
{
    const int a = co_await first;
    const int b = co_await second;
    co_return a + b;
}

// The gate decides when the fault happens: with a completed gate the throw comes during the call
// itself, otherwise when the gate is opened. Either way the exception ends up in the returned
// task, not at the caller.
Task<void> ThrowAfter(Task<void> gate)
{
    co_await gate;
    throw std::runtime_error("service exploded");
}

// Pumps the queue until a callback sets the flag. The flag is taken by reference so that each
// round sees its new value. The rounds are bounded so that work which never arrives fails the test
// instead of hanging it; callers must therefore still assert the outcome.
void DrainUntil(const bool& condition)
{
    for (int round = 0; round < 100 && !condition; ++round) {
        MainThreadQueue::WaitForPending(std::chrono::seconds(5));
        MainThreadQueue::Drain();
    }
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests rely on the thread that runs SetUp being the main thread from here on.
        MainThreadQueue::Initialize();
        MainThreadQueue::Drain();
    }
    void TearDown() override { MainThreadQueue::Drain(); }
};

TEST_F(TaskTest, CompletionOnAnotherThreadResumesTheAwaiterOnlyWhenTheQueueDrains)
{
    TaskCompletionSource<int> source;
    Resumption seen;
    AwaitAndRecord(source.GetTask(), seen).Forget();

    // The lambda owns a copy of the source, yet completing the copy completes the task handed out
    // by the original. Joining first makes sure the completion has happened before the checks
    // below.
    std::thread([source]() mutable { source.SetResult(42); }).join();
    EXPECT_FALSE(seen.resumed);
    // The resumption was posted rather than run on the finishing thread.
    EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);

    MainThreadQueue::Drain();
    EXPECT_TRUE(seen.resumed);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_EQ(seen.value, 42);
}

TEST_F(TaskTest, CompletedTaskAndMainThreadCompletionContinueInline)
{
    Resumption already;
    // The task is already done, so the coroutine runs to its end inside this call without
    // suspending.
    AwaitAndRecord(Task<int>::FromResult(7), already).Forget();
    EXPECT_TRUE(already.resumed);
    EXPECT_EQ(already.value, 7);

    TaskCompletionSource<int> source;
    Resumption later;
    AwaitAndRecord(source.GetTask(), later).Forget();
    // Runs the waiting coroutine before returning, which is why no drain is needed and the queue
    // stays empty.
    source.SetResult(8);
    EXPECT_TRUE(later.resumed);
    EXPECT_EQ(later.value, 8);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(TaskTest, SecondCompletionIsIgnored)
{
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    // Unlike the Try form, this gives no sign that it came too late; the stored 1 stays.
    source.SetResult(3);
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(source.GetTask().GetResult(), 1);

    TaskCompletionSource<void> voidSource;
    voidSource.SetException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_FALSE(voidSource.TrySetResult());
    EXPECT_TRUE(voidSource.GetTask().IsFaulted());
}

TEST_F(TaskTest, CompletionsRacingOnManyThreadsHaveExactlyOneWinner)
{
    TaskCompletionSource<int> source;
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Each thread has its own copy of the source and of i, but the copies complete one shared
        // task, so one of the eight attempts may return true.
        threads.emplace_back([source, i, &winners]() mutable { winners += source.TrySetResult(i) ? 1 : 0; });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(winners.load(), 1);
    EXPECT_TRUE(source.GetTask().IsCompleted());
}

TEST_F(TaskTest, FaultReachesEveryAwaiterAndChainedTasksCarryResults)
{
    TaskCompletionSource<int> source;
    Resumption first;
    Resumption second;
    AwaitAndRecord(source.GetTask(), first).Forget();
    AwaitAndRecord(source.GetTask(), second).Forget();
    // Both awaiters are resumed in this call, and each rethrows the same fault in its own
    // coroutine.
    source.SetException(std::make_exception_ptr(std::runtime_error("no network")));
    EXPECT_EQ(first.error, "no network");
    EXPECT_EQ(second.error, "no network");

    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    const Task<int> sum = AddAfter(a.GetTask(), b.GetTask());
    // Resumes the sum coroutine, which then suspends again on b; it finishes with 2 + 3 = 5 when b
    // is set.
    a.SetResult(2);
    EXPECT_FALSE(sum.IsCompleted());
    b.SetResult(3);
    EXPECT_EQ(sum.GetResult(), 5);
}

TEST_F(TaskTest, FireAndForgetFaultIsLoggedWhetherItFailsBeforeOrAfterForget)
{
    EngineTest::LogRecorder log;
    TaskCompletionSource<void> gate;
    ThrowAfter(gate.GetTask()).Forget();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Opening the gate on the main thread runs the throw at once, so the log can be checked
    // without draining.
    gate.SetResult();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "service exploded"));

    EngineTest::LogRecorder later;
    // Here the fault is already stored in the task when Forget is called, so Forget has to report
    // it itself.
    const Task<void> failed = ThrowAfter(Task<void>::Completed());
    EXPECT_TRUE(failed.IsFaulted());
    failed.Forget();
    EXPECT_TRUE(later.Contains(LogLevel::Error, "service exploded"));
}

TEST_F(TaskTest, FireAndForgetFaultOnAWorkerIsLogged)
{
    EngineTest::LogRecorder log;
    const Task<int> failed = Tasks::RunOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
    // Forget comes before the flag callback because the check below relies on the fault being
    // logged by the time done is set.
    failed.Forget();
    bool done = false;
    failed.OnCompleted([&] { done = true; });
    DrainUntil(done);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "worker failed"));
}

TEST_F(TaskTest, WorkerRunsOffTheMainThreadAndItsAwaiterResumesOnIt)
{
    // Starts as true so that work which never ran would fail the check; atomic because the worker
    // writes it.
    std::atomic<bool> workOnMain{true};
    Resumption seen;
    AwaitAndRecord(Tasks::RunOnWorker([&] {
        workOnMain = MainThreadQueue::IsMainThread();
        return 9;
    }),
        seen)
        .Forget();
    DrainUntil(seen.resumed);
    EXPECT_FALSE(workOnMain.load());
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_EQ(seen.value, 9);
}

TEST_F(TaskTest, DelayWithoutPositiveTimeIsAlreadyComplete)
{
    // NaN compares false with everything, so a plain test for zero or less would not catch it.
    for (const double seconds : {0.0, -1.0, std::nan("")}) {
        EXPECT_TRUE(Tasks::Delay(seconds).IsCompleted()) << seconds;
    }
    EXPECT_FALSE(Tasks::Delay(std::numeric_limits<double>::infinity()).IsCompleted());
}

TEST_F(TaskTest, ReadingAnUnfinishedOrEmptyTaskIsAnError)
{
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.GetTask().GetResult(), std::logic_error);
    // A default-made task has no completion behind it, so even asking for its state throws.
    EXPECT_THROW(Task<int>().IsCompleted(), std::logic_error);
}

TEST_F(TaskTest, DrainRunsWhatWasPostedBeforeItAndSurvivesAThrowingAction)
{
    EngineTest::LogRecorder log;
    int runs = 0;
    // Posted first, so the next action running at all shows that the drain went on after the
    // exception.
    MainThreadQueue::Post([] { throw std::runtime_error("bad action"); });
    MainThreadQueue::Post([&] {
        ++runs;
        // Posted while draining, so it waits for the next drain; an action that reposts itself
        // cannot keep one drain going for ever.
        MainThreadQueue::Post([&] { ++runs; });
    });
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad action"));
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, DrainOffTheMainThreadRunsNothing)
{
    EngineTest::LogRecorder log;
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    std::thread([] { MainThreadQueue::Drain(); }).join();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "off the main thread"));
    // The refused drain left the action in the queue, so the main thread can still run it.
    MainThreadQueue::Drain();
    EXPECT_TRUE(ran);
}

} // namespace
