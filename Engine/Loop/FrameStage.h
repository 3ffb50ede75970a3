#pragma once

namespace Engine {

// Places in the frame where layers outside the engine core plug in their work.
enum class FrameStage {
    Input,   // right after the clocks advance: pump platform events, deliver pointer input
    Tweens,  // after the late updates
    Draw,    // after the tweens, before the end-of-frame waits
};

} // namespace Engine
