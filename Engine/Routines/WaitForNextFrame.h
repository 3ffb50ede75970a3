#pragma once

#include "Engine/Routines/RoutineState.h"

#include <memory>

namespace Engine {

// Resumes the routine in the next frame's routine pass.
class WaitForNextFrame {
public:
    bool IsReady() const { return false; }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;
};

} // namespace Engine
