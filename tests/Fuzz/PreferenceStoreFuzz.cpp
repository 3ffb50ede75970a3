// The preference store's loader on any file: it must never crash, and what it keeps it must be able
// to save and load again without refusing anything.
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// In memory where the system has it: every save syncs, and a disk would take most of the time.
fs::path Folder()
{
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("kelvaro-fuzz-prefs-" + std::to_string(::getpid()));
}

int warnings = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::Subscribe([](Engine::LogLevel level, const std::string&, const std::string&) {
        warnings += level != Engine::LogLevel::Info ? 1 : 0;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path folder = Folder();
    fs::create_directories(folder);
    std::ofstream(folder / Engine::PlayerPrefs::FileName, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::PlayerPrefs::Open(folder);
    Engine::PlayerPrefs::GetInt("kr_coins");
    Engine::PlayerPrefs::GetFloat("kr_volume");
    Engine::PlayerPrefs::GetString("kr_lastlogin_ticks");
    Engine::PlayerPrefs::SetInt("kr_fuzz", 1);
    if (Engine::PlayerPrefs::Save()) {
        warnings = 0;
        Engine::PlayerPrefs::Open(folder);
        if (warnings != 0 || Engine::PlayerPrefs::GetInt("kr_fuzz") != 1) {
            std::abort();
        }
    }
    Engine::PlayerPrefs::OpenInMemory();
    fs::remove_all(folder);
    return 0;
}
