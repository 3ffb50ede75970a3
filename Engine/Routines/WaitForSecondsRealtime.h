#pragma once

#include "Engine/Routines/RoutineState.h"

#include <memory>

namespace Engine {

// Like WaitForSeconds, in unscaled time: the time scale does not affect it.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}

    bool IsReady() const { return false; }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;

private:
    float _seconds;
};

} // namespace Engine
