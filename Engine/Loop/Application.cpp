/*
 * Keeps the application's facts and clipboard in one static state behind a mutex. Getters return
 * copies, so a caller holds nothing that a later setter on another thread could change.
 */
#include "Engine/Loop/Application.h"

#include <mutex>

namespace Engine {

namespace {

struct ApplicationState {
    std::mutex mutex;
#ifdef NDEBUG
    bool development = false;
#else
    bool development = true;
#endif
    std::string version;
    std::filesystem::path dataPath;
    std::string clipboard;
    Application::ClipboardReader reader;
    Application::ClipboardWriter writer;
};

// A local static, built on first use, so it works even for calls made during static
// initialization.
ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

} // namespace

std::string Application::Version()
{
    std::lock_guard lock(State().mutex);
    return State().version;
}

void Application::SetVersion(const std::string& version)
{
    std::lock_guard lock(State().mutex);
    State().version = version;
}

bool Application::IsDevelopmentBuild()
{
    std::lock_guard lock(State().mutex);
    return State().development;
}

void Application::SetDevelopmentBuild(bool development)
{
    std::lock_guard lock(State().mutex);
    State().development = development;
}

std::filesystem::path Application::PersistentDataPath()
{
    std::lock_guard lock(State().mutex);
    return State().dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path)
{
    std::lock_guard lock(State().mutex);
    State().dataPath = path;
}

std::string Application::ClipboardText()
{
    ClipboardReader reader;
    {
        std::lock_guard lock(State().mutex);
        if (!State().reader) {
            return State().clipboard;
        }
        // Copied so that the hook runs after the lock is released; a hook that called back into
        // Application would otherwise lock the same non-recursive mutex twice.
        reader = State().reader;
    }
    return reader();
}

void Application::SetClipboardText(const std::string& text)
{
    ClipboardWriter writer;
    {
        std::lock_guard lock(State().mutex);
        if (!State().writer) {
            State().clipboard = text;
            return;
        }
        writer = State().writer;
    }
    writer(text);
}

void Application::SetClipboardHooks(ClipboardReader reader, ClipboardWriter writer)
{
    std::lock_guard lock(State().mutex);
    // Tested before the moves below empty the arguments. With one hook missing, both are dropped,
    // so reads and writes cannot end up on different clipboards.
    const bool complete = reader && writer;
    State().reader = complete ? std::move(reader) : nullptr;
    State().writer = complete ? std::move(writer) : nullptr;
}

} // namespace Engine
