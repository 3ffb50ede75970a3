#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Kelvaro::App {

// What the command line asked for.
struct LaunchOptions {
    // --help: print the options and stop; every other option is ignored.
    bool help = false;
    bool headless = false;
    // Frames to run; none: until the window closes.
    std::optional<int> frames;
    std::filesystem::path dataDirectory;
    std::optional<std::uint32_t> seed;
    // Scene to open instead of the entry scene; empty: the entry scene.
    std::string scene;
    std::filesystem::path screenshot;
    // Address of a running game server; empty: the game runs its own, embedded.
    std::string backendUrl;
    // What the store hands back as this install's referrer; empty: no referrer.
    std::string installReferrer;
};

} // namespace Kelvaro::App
