/*
 * Runs coroutines across frames: starting one resumes it at once, a wait files it in a list, and
 * two passes resume the entries that are due. A ticket ties an entry to one suspension, so entries
 * left behind by a stop or an earlier resume are skipped. Finish is the single way out: it stops
 * nested routines, destroys the frame and puts waiters in the ready list, which both passes drain
 * last. The shared state has no locks, so calls belong on one thread.
 */
#include "Engine/Routines/RoutineScheduler.h"

#include "Engine/Objects/Component.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Time.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {

namespace {

// Summed frame times drift by a few ulps; a wait for 0.5 s must still end on the 30th 1/60 s frame.
constexpr double TimeTolerance = 1e-6;

} // namespace

RoutineScheduler& RoutineScheduler::Get()
{
    // Never destroyed, like the object registry whose components it serves.
    static RoutineScheduler& scheduler = *new RoutineScheduler();
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine)
{
    const Routine::Handle frame = routine.Release();
    if (!frame) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->frame = frame;
    state->host = Ref<Component>(&host);
    // The promise needs the state before the first step, because an awaiter there reads it to park
    // the routine.
    frame.promise().state = state;
    host._routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& routine)
{
    if (!routine || routine->finished) {
        return;
    }
    // A coroutine frame must not be destroyed while its code runs; Resume sees the flag at the
    // next suspension and finishes it.
    if (routine->running) {
        routine->stopRequested = true;
        return;
    }
    Finish(routine);
}

RoutineScheduler::Parked RoutineScheduler::MakeParked(const std::shared_ptr<RoutineState>& routine, double target) const
{
    return Parked{routine, routine->ticket, Time::FrameCount(), target, {}};
}

void RoutineScheduler::ParkNextFrame(const std::shared_ptr<RoutineState>& routine)
{
    _nextFrame.push_back(MakeParked(routine));
}

void RoutineScheduler::ParkScaled(const std::shared_ptr<RoutineState>& routine, double targetTime)
{
    _scaled.push_back(MakeParked(routine, targetTime));
}

void RoutineScheduler::ParkUnscaled(const std::shared_ptr<RoutineState>& routine, double targetTime)
{
    _unscaled.push_back(MakeParked(routine, targetTime));
}

void RoutineScheduler::ParkEndOfFrame(const std::shared_ptr<RoutineState>& routine)
{
    _endOfFrame.push_back(MakeParked(routine));
}

void RoutineScheduler::ParkCondition(const std::shared_ptr<RoutineState>& routine, std::function<bool()> condition)
{
    Parked parked = MakeParked(routine);
    parked.condition = std::move(condition);
    _conditions.push_back(std::move(parked));
}

// The waiter goes into no scheduler list yet; it stays as a weak pointer in the awaited state
// until Finish moves it to the ready list.
bool RoutineScheduler::ParkOnRoutine(const std::shared_ptr<RoutineState>& waiter, const std::shared_ptr<RoutineState>& awaited)
{
    if (!awaited || awaited->finished) {
        return false;
    }
    PruneEnded(awaited->waiters);
    awaited->waiters.push_back(waiter);
    return true;
}

void RoutineScheduler::AddNested(const std::shared_ptr<RoutineState>& starter, const std::shared_ptr<RoutineState>& nested)
{
    PruneEnded(starter->nested);
    starter->nested.push_back(nested);
}

void RoutineScheduler::RunFrameRoutines()
{
    const int frame = Time::FrameCount();
    const double scaledNow = Time::ScaledTimeAsDouble() + TimeTolerance;
    const double unscaledNow = Time::UnscaledTimeAsDouble() + TimeTolerance;
    // The frame test keeps a routine from running twice in one pass: one that wakes in frame 8 and
    // then waits 0 seconds is filed with frame 8 and stays until frame 9.
    ResumeDue(_nextFrame, [&](const Parked& parked) { return parked.frame < frame; });
    // A wait of 0.5 s begun at 10.0 has target 10.5; a clock that sums to 10.4999999 still counts,
    // as the tolerance lifts it to 10.5000009.
    ResumeDue(_scaled, [&](const Parked& parked) { return parked.frame < frame && scaledNow >= parked.target; });
    ResumeDue(_unscaled, [&](const Parked& parked) { return parked.frame < frame && unscaledNow >= parked.target; });
    ResumeDue(_conditions, [&](const Parked& parked) { return parked.frame < frame && ConditionHolds(parked); });
    ResumeReady();
}

void RoutineScheduler::RunEndOfFrame()
{
    // No frame test is needed: waits made during this pass land in the emptied list and stay for
    // the next one.
    ResumeDue(_endOfFrame, [](const Parked&) { return true; });
    ResumeReady();
}

void RoutineScheduler::Clear()
{
    _nextFrame.clear();
    _scaled.clear();
    _unscaled.clear();
    _conditions.clear();
    _endOfFrame.clear();
    _ready.clear();
}

template <typename IsDue>
void RoutineScheduler::ResumeDue(std::vector<Parked>& list, IsDue isDue)
{
    // Waits parked while this runs land in `list` and are looked at in a later pass.
    std::vector<Parked> waiting = std::exchange(list, {});
    for (Parked& parked : waiting) {
        if (IsStale(parked)) {
            continue;
        }
        if (isDue(parked)) {
            Resume(parked.routine);
        } else {
            list.push_back(std::move(parked));
        }
    }
}

void RoutineScheduler::ResumeReady()
{
    // Loops because a resumed routine may end and release others: if A waits on B and B on C, the
    // end of C can carry through to A in one call.
    while (!_ready.empty()) {
        std::vector<Parked> ready = std::exchange(_ready, {});
        for (const Parked& parked : ready) {
            if (!IsStale(parked)) {
                Resume(parked.routine);
            }
        }
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& routine)
{
    if (routine->finished || routine->running) {
        return;
    }
    // Raised before the step, so a wait parked during it carries the new ticket: after going from
    // 4 to 5, entries holding 4 are stale.
    ++routine->ticket;
    routine->running = true;
    routine->frame.resume();
    routine->running = false;
    if (routine->frame.done() || routine->stopRequested) {
        Finish(routine);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& routine)
{
    if (routine->finished) {
        return;
    }
    // Set first, because destroying the frame runs destructors that may call back into Stop, which
    // then returns at once.
    routine->finished = true;
    ++routine->ticket;
    if (Component* host = routine->host.Get()) {
        std::erase(host->_routines, routine);
    }
    for (const auto& nested : std::exchange(routine->nested, {})) {
        Stop(nested.lock());
    }
    if (std::coroutine_handle<> frame = std::exchange(routine->frame, {})) {
        frame.destroy();
    }
    for (const auto& waiter : std::exchange(routine->waiters, {})) {
        if (std::shared_ptr<RoutineState> released = waiter.lock(); released && !released->finished) {
            // Queued rather than resumed here, so a waiter's code does not run in the middle of
            // another routine's finish.
            _ready.push_back(MakeParked(released));
        }
    }
}

void RoutineScheduler::PruneEnded(std::vector<std::weak_ptr<RoutineState>>& routines)
{
    std::erase_if(routines, [](const std::weak_ptr<RoutineState>& routine) {
        const std::shared_ptr<RoutineState> state = routine.lock();
        return !state || state->finished;
    });
}

bool RoutineScheduler::IsStale(const Parked& parked)
{
    return parked.routine->finished || parked.routine->ticket != parked.ticket;
}

bool RoutineScheduler::ConditionHolds(const Parked& parked)
{
    try {
        return parked.condition();
    } catch (const std::exception& error) {
        // A broken condition would otherwise throw every frame; let the routine go on.
        Log::Exception(error);
        return true;
    }
}

} // namespace Engine
