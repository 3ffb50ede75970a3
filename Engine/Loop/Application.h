#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

// Facts about the running application, set by the App at start-up.
class Application {
public:
    using ClipboardReader = std::function<std::string()>;
    using ClipboardWriter = std::function<void(const std::string&)>;

    // Empty until the App sets it.
    static std::string Version();
    static void SetVersion(const std::string& version);

    // True in builds without NDEBUG unless set otherwise (the App may set it from its options).
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // The player's data folder; empty until the App sets it.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // The clipboard is held in memory unless a window layer hooks the system clipboard in.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);
    // Both hooks or neither: empty functions restore the in-memory clipboard.
    static void SetClipboardHooks(ClipboardReader reader, ClipboardWriter writer);
};

} // namespace Engine
