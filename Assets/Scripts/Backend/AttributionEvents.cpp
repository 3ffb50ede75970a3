#include "Backend/AttributionEvents.h"

#include "Engine/Base/Log.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <string>

namespace Kelvaro::Backend {

namespace {

// The attribution service is not started in this build, so a send fails.
void Send(const std::string& eventName, const std::map<std::string, std::string>&)
{
    throw std::runtime_error("attribution not started, " + eventName + " not sent");
}

} // namespace

void AttributionEvents::LevelComplete(int level)
{
    try {
        Send("af_level_achieved", {{"af_level", std::to_string(level)}});
        Engine::Log::Info("[Attribution] level_achieved · level=" + std::to_string(level));
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[Attribution] LevelComplete failed: ") + error.what());
    }
}

} // namespace Kelvaro::Backend
