#pragma once

namespace Engine {

// Easing curves a tween can follow; each maps progress 0..1 to eased progress (out-back overshoots).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

} // namespace Engine
