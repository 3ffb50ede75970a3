#pragma once

#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Routines/RoutineState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;

// Parks waiting routines in one list per kind of wait and resumes what is due. The frame loop
// runs RunFrameRoutines after the updates and RunEndOfFrame after drawing. Engine-internal:
// game code uses Component::StartRoutine and the wait types.
//
// A wait begun in frame N is first checked in frame N+1, so a routine never resumes twice in
// one pass. A routine released by the end of one it waited on resumes in the same pass (or the
// next routine pass, when that end came outside one).
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component& host, Routine routine);
    // Ends the routine where it stands and destroys its frame; a running routine ends at its
    // next wait. Its waiters are released.
    void Stop(const std::shared_ptr<RoutineState>& routine);

    void ParkNextFrame(const std::shared_ptr<RoutineState>& routine);
    void ParkScaled(const std::shared_ptr<RoutineState>& routine, double targetTime);
    void ParkUnscaled(const std::shared_ptr<RoutineState>& routine, double targetTime);
    void ParkEndOfFrame(const std::shared_ptr<RoutineState>& routine);
    void ParkCondition(const std::shared_ptr<RoutineState>& routine, std::function<bool()> condition);
    // False when `awaited` has already ended, so the waiter goes on at once.
    bool ParkOnRoutine(const std::shared_ptr<RoutineState>& waiter, const std::shared_ptr<RoutineState>& awaited);
    // Records a routine started by awaiting a routine value, to be stopped with its starter.
    void AddNested(const std::shared_ptr<RoutineState>& starter, const std::shared_ptr<RoutineState>& nested);

    void RunFrameRoutines();
    void RunEndOfFrame();
    // Forgets every parked wait (engine reset, after every host is gone).
    void Clear();

private:
    struct Parked {
        std::shared_ptr<RoutineState> routine;
        std::uint64_t ticket = 0;
        int frame = 0;
        double target = 0.0;
        std::function<bool()> condition;
    };

    RoutineScheduler() = default;

    // `target` is the due time of a timed wait.
    Parked MakeParked(const std::shared_ptr<RoutineState>& routine, double target = 0.0) const;
    template <typename IsDue>
    void ResumeDue(std::vector<Parked>& list, IsDue isDue);
    void Resume(const std::shared_ptr<RoutineState>& routine);
    void Finish(const std::shared_ptr<RoutineState>& routine);
    void ResumeReady();
    static bool IsStale(const Parked& parked);
    // Long-lived routines are awaited and nest many times: forget the ones that ended.
    static void PruneEnded(std::vector<std::weak_ptr<RoutineState>>& routines);
    static bool ConditionHolds(const Parked& parked);

    std::vector<Parked> _nextFrame;
    std::vector<Parked> _scaled;
    std::vector<Parked> _unscaled;
    std::vector<Parked> _conditions;
    std::vector<Parked> _endOfFrame;
    std::vector<Parked> _ready;
};

} // namespace Engine
