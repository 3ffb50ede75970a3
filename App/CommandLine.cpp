/*
 * Turns the argument list into launch options in one left-to-right pass, or into an error message
 * at the first argument that does not fit. Help is looked for before anything else, so it wins
 * over mistakes elsewhere on the line. Numbers and the server address are checked here, while
 * scene names and paths pass through as given. The environment is consulted only after the loop,
 * and only when no data folder was named.
 */
#include "App/CommandLine.h"

#include "Engine/Text/IntegerText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kelvaro::App {

namespace {

// Text the engine's parser rejects and a number below the minimum both come back as nothing, so
// callers have a single failure to test.
template <typename Integer>
std::optional<Integer> ParseInteger(const std::string& text, Integer minimum)
{
    const std::optional<Integer> value = Engine::IntegerText::Parse<Integer>(text);
    return value && *value >= minimum ? value : std::nullopt;
}

std::optional<std::filesystem::path> DefaultDataDirectory(const CommandLine::Environment& environment)
{
    // An empty path is not absolute, so an empty variable falls through to HOME just as a relative
    // one does.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "kelvaro";
    }
    // An empty HOME would otherwise give the relative path .local/share/kelvaro, which lands in
    // whatever folder the game was started from.
    if (const char* home = environment("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kelvaro";
    }
    return std::nullopt;
}

CommandLine::Result Failure(std::string error) { return {std::nullopt, std::move(error)}; }

} // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments, const Environment& environment)
{
    LaunchOptions options;
    // The data folder stays empty on this path, so the caller must act on help before it uses any
    // folder.
    if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        options.help = true;
        return {std::move(options), {}};
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        // A new option that takes a value needs its name here and its own branch below; named only
        // here, it would fall into the last branch and be stored as the screenshot path.
        const bool takesValue = option == "--frames" || option == "--data-dir" || option == "--seed" || option == "--scene"
            || option == "--screenshot" || option == "--backend" || option == "--install-referrer";
        if (!takesValue) {
            return Failure("unknown option '" + option + "'");
        }
        // Empty values are refused because an empty scene, address or path means "not given"
        // further on.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            return Failure("option " + option + " needs a value");
        }
        // Steps over the value so the loop does not read it as an option. When an option is
        // repeated, the last value wins.
        const std::string& value = arguments[++i];
        if (option == "--frames") {
            options.frames = ParseInteger<int>(value, 0);
            if (!options.frames) {
                return Failure("--frames needs a whole number of 0 or more, not '" + value + "'");
            }
        } else if (option == "--seed") {
            options.seed = ParseInteger<std::uint32_t>(value, 0);
            if (!options.seed) {
                return Failure("--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max())
                    + ", not '" + value + "'");
            }
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else if (option == "--scene") {
            options.scene = value;
        } else if (option == "--backend") {
            if (value.rfind("http://", 0) != 0) {
                return Failure("--backend needs an address like http://127.0.0.1:8080, not '" + value + "'");
            }
            options.backendUrl = value;
        } else if (option == "--install-referrer") {
            options.installReferrer = value;
        } else {
            options.screenshot = value;
        }
    }
    // Checked after the loop because --data-dir may stand anywhere on the line; when it is given,
    // a missing HOME is no error.
    if (options.dataDirectory.empty()) {
        const std::optional<std::filesystem::path> fallback = DefaultDataDirectory(environment);
        if (!fallback) {
            return Failure("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
        }
        options.dataDirectory = *fallback;
    }
    return {std::move(options), {}};
}

std::string CommandLine::Usage()
{
    return "usage: kelvaro [--headless] [--frames N] [--data-dir DIR] [--seed N] [--scene NAME] [--screenshot FILE] "
           "[--backend URL] [--install-referrer TEXT] [--help]";
}

std::string CommandLine::Help()
{
    return Usage() + "\n"
        "  --headless         no window and no sound; the clock advances a fixed 1/60 s a frame\n"
        "  --frames N         stop after N frames\n"
        "  --data-dir DIR     where the player's data lives (default $XDG_DATA_HOME/kelvaro or ~/.local/share/kelvaro)\n"
        "  --seed N           seed the random source, so a run can be repeated\n"
        "  --scene NAME       open this scene instead of the entry scene\n"
        "  --screenshot FILE  write a PNG of the last frame drawn (off-screen with --headless)\n"
        "  --backend URL      use the game server at URL instead of the embedded one\n"
        "  --install-referrer TEXT  what the app store reports as this install's referrer (read once per install)\n"
        "  --help, -h         print this help and exit\n";
}

} // namespace Kelvaro::App
