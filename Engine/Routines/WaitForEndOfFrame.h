#pragma once

#include "Engine/Routines/RoutineState.h"

#include <memory>

namespace Engine {

// Resumes the routine at the end of the current frame, after drawing; a routine already in the
// end-of-frame pass resumes at the end of the next frame.
class WaitForEndOfFrame {
public:
    bool IsReady() const { return false; }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;
};

} // namespace Engine
