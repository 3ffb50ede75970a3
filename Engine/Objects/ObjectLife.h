#pragma once

namespace Engine {

// The liveness flag that an engine object shares with every Ref to it. The object clears it
// when it is destroyed; the block itself lives on as long as any Ref holds it.
struct ObjectLife {
    bool alive = true;
};

} // namespace Engine
