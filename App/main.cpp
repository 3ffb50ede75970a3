/*
 * Takes the game from its command line to its exit code. It registers the scenes, checks the
 * options, claims the data folder, opens the preferences and the game server there, and only then
 * opens the display and runs frames. A bad option, an unusable data folder or a display that will
 * not open ends the run early with a message on stderr, while a missing game server does not.
 * After the last frame the parts are shut down in a fixed order, and a failed screenshot or save
 * changes the exit code without cutting that short.
 */
#include "App/BackendConnection.h"
#include "Platform/Android/InstallReferrerClient.h"
#include "App/CommandLine.h"
#include "App/WindowSize.h"
#include "Backend/ServiceSettings.h"

#include "Engine/Loop/Application.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/RealClock.h"
#include "Engine/Render/Display.h"
#include "Engine/Storage/Resources.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/SceneManager.h"
#include "Platform/Sdl/SdlPlatform.h"
#include "Scenes/RegisterGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Kelvaro::App::CommandLine;
using Kelvaro::App::LaunchOptions;

// Its own code, so a script can tell a mistyped command line from a failure to start or run, which
// are both 1.
constexpr int ExitUsage = 2;
constexpr int ExitStartFailed = 1;
// The screenshot or the progress at quit could not be written.
constexpr int ExitRunFailed = 1;

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "kelvaro: %s\n%s\n", message.c_str(), CommandLine::Usage().c_str());
    return ExitUsage;
}

// The registered scene names, quoted, for a message.
std::string SceneList()
{
    std::string list;
    for (const std::string& name : Engine::SceneManager::SceneNames()) {
        // The opening quote travels with the separator, so two scenes give 'Menu', 'Play' with no
        // comma at either end.
        list += (list.empty() ? "'" : ", '") + name + "'";
    }
    return list;
}

// The entry scene is "Menu"; while that is not built yet, "Play"; with neither, an empty scene.
std::string EntryScene(const LaunchOptions& options)
{
    // Returned without a check, because main has already refused names that are not registered.
    if (!options.scene.empty()) {
        return options.scene;
    }
    for (const char* candidate : {"Menu", "Play"}) {
        if (Engine::SceneManager::HasScene(candidate)) {
            return candidate;
        }
    }
    Engine::Log::Warning("[Kelvaro] no scene is registered; running an empty scene");
    return {};
}

bool PrepareDataDirectory(const std::filesystem::path& directory)
{
    std::error_code error;
    // The overload with an error code reports failure without throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "kelvaro: cannot create the data folder %s: %s\n", directory.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Engine::Application::SetVersion(KELVARO_VERSION);
    Engine::Resources::SetRoot(KELVARO_RESOURCES_DIR);
    Platform::Sdl::SdlPlatform::Install();
    // Must come before the scene name is checked below, since only registered scenes can be found
    // or listed.
    Kelvaro::Scenes::RegisterGame();
    const CommandLine::Result parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), &std::getenv);
    if (!parsed.options) {
        return UsageError(parsed.error);
    }
    const LaunchOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(CommandLine::Help().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    // Checked before the data folder is created, so a mistyped scene name does not leave a new
    // folder behind.
    if (!options.scene.empty() && !Engine::SceneManager::HasScene(options.scene)) {
        return UsageError("no scene named '" + options.scene + "'; the scenes are " + SceneList());
    }
    Engine::Log::Info("[Kelvaro] starting · version " + Engine::Application::Version() + " · data dir "
        + options.dataDirectory.string() + (options.headless ? " · headless" : ""));
    if (!PrepareDataDirectory(options.dataDirectory)) {
        return ExitStartFailed;
    }
    // Taken before the preferences and the server's store are opened, so a second game on the same
    // folder stops here. As a local of main it outlives the server, which is reset explicitly
    // below.
    Engine::FolderLock dataLock;
    if (std::string error; !dataLock.Acquire(options.dataDirectory, error)) {
        if (dataLock.HeldElsewhere()) {
            std::fprintf(stderr, "kelvaro: the data folder is taken: %s; close that game or give another --data-dir\n", error.c_str());
        } else {
            std::fprintf(stderr, "kelvaro: the data folder %s cannot be written: %s; give a folder you can write with --data-dir\n",
                options.dataDirectory.c_str(), error.c_str());
        }
        return ExitStartFailed;
    }
    Engine::Application::SetPersistentDataPath(options.dataDirectory);
    Engine::PlayerPrefs::Open(options.dataDirectory);
    // The embedded server's identity stand-in issues the sign-in plugin's tokens for the game's own client id.
    auto backend = std::make_unique<Kelvaro::App::BackendConnection>(options.backendUrl, options.dataDirectory, Kelvaro::Backend::ServiceSettings::Get().webClientId);
    // An empty address means the embedded server did not start, since an address from the command
    // line is kept as given.
    Engine::Log::Info("[Kelvaro] game server " + (backend->Url().empty() ? std::string("none (offline)") : backend->Url())
        + (options.backendUrl.empty() ? " (embedded)" : ""));
    Platform::Android::InstallReferrerSettings referrer;
    referrer.referrer = options.installReferrer;
    Platform::Android::InstallReferrerClient::Configure(referrer);
    // Tests whether a seed was given, not its value, so 0 is a seed like any other. It is set
    // before Boot so that the first scene already draws from it.
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
        Engine::Log::Info("[Kelvaro] random seed " + std::to_string(*options.seed));
    }
    if (!options.headless) {
        Engine::Runtime::SetClock(std::make_unique<Engine::RealClock>());
        Platform::Sdl::SdlPlatform::UseAudioDevice();
    }

    // Headless runs draw only when a screenshot is wanted: --headless alone gives Null, and with
    // --screenshot it gives Offscreen.
    const Engine::DisplayMode display = !options.headless ? Engine::DisplayMode::Window
        : options.screenshot.empty()                      ? Engine::DisplayMode::Null
                                                          : Engine::DisplayMode::Offscreen;
    // Off-screen pictures use the default size, so they do not vary with the window the player
    // last had.
    const Kelvaro::App::WindowSize window = display == Engine::DisplayMode::Window
        ? Kelvaro::App::WindowSize::Stored()
        : Kelvaro::App::WindowSize{Engine::Display::DefaultWidth, Engine::Display::DefaultHeight};
    if (!Engine::Display::Open(display, window.width, window.height)) {
        std::fprintf(stderr, "kelvaro: cannot open the display%s\n", options.headless ? "" : "; --headless runs without one");
        return ExitStartFailed;
    }

    const std::string scene = EntryScene(options);
    Engine::Runtime::QuitOnTerminationSignals();
    Engine::Runtime::Boot(scene);
    // -1 stands for no limit. It cannot be confused with a request, because the parser refuses
    // numbers below 0.
    const int frames = Engine::Runtime::Run(options.frames.value_or(-1));
    // The picture and the window size are both taken while the display is still open. The result
    // is kept for the exit code, so a failure here does not skip the shutdown.
    const bool screenshotSaved = options.screenshot.empty() || Engine::Display::SaveScreenshot(options.screenshot);
    if (display == Engine::DisplayMode::Window) {
        Kelvaro::App::WindowSize::RememberCurrent();
    }
    const bool progressSaved = Engine::Runtime::Quit();
    // Reset by hand after the game has quit, so the game can still reach its server while
    // quitting. Left to the end of main, the server would stop only after the display had closed.
    backend.reset();
    Engine::AudioOutput::Shutdown();
    Engine::Display::Close();
    Engine::Log::Info("[Kelvaro] stopped after " + std::to_string(frames) + " frames");
    return screenshotSaved && progressSaved ? EXIT_SUCCESS : ExitRunFailed;
}
