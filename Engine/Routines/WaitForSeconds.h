#pragma once

#include "Engine/Routines/RoutineState.h"

#include <memory>

namespace Engine {

// Waits scaled game time: resumes in the first frame whose game time is at or past the start
// time plus `seconds`. A time scale of 0 holds it; zero or negative seconds wait one frame.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}

    bool IsReady() const { return false; }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;

private:
    float _seconds;
};

} // namespace Engine
