#pragma once

namespace Kelvaro::Scenes {

// The play scene "Play": the game manager and, as they come, the views it drives.
class PlayScene {
public:
    static constexpr const char* Name = "Play";

    static void Build();
};

} // namespace Kelvaro::Scenes
