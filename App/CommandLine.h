#pragma once

#include "App/LaunchOptions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kelvaro::App {

// Parses the game's options:
//   --headless  --frames N  --data-dir DIR  --seed N  --scene NAME  --screenshot FILE  --backend URL  --help
// The data directory defaults to $XDG_DATA_HOME/kelvaro (when that is an absolute path), else
// $HOME/.local/share/kelvaro.
class CommandLine {
public:
    // Reads an environment variable; null when unset.
    using Environment = std::function<const char*(const char* name)>;

    struct Result {
        std::optional<LaunchOptions> options;
        // Why parsing failed, for stderr; empty on success.
        std::string error;
    };

    static Result Parse(const std::vector<std::string>& arguments, const Environment& environment);
    // The one-line synopsis that follows an error.
    static std::string Usage();
    // The synopsis and what each option does, for --help.
    static std::string Help();
};

} // namespace Kelvaro::App
