#pragma once

#include "Engine/Routines/RoutineState.h"

#include <functional>
#include <memory>

namespace Engine {

// Goes on at once when the condition already holds; otherwise checks it in each frame's routine
// pass and resumes in the first one where it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}

    bool IsReady() const { return _condition(); }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;

private:
    std::function<bool()> _condition;
};

} // namespace Engine
