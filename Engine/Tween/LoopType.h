#pragma once

namespace Engine {

// How a looping tween begins its next cycle: from its start again, or running back the other way.
enum class LoopType {
    Restart,
    Yoyo,
};

} // namespace Engine
