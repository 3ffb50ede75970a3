/*
 * Reads the settings resource into a struct of texts, putting an empty text and a warning in place
 * of whatever is missing. Get keeps the result of its first Load, so a later change to the
 * resource does not show through it.
 */
#include "Backend/ServiceSettings.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/Resources.h"

namespace Kelvaro::Backend {

namespace {

std::string TextAt(const nlohmann::json& object, const char* key)
{
    const auto found = object.is_object() ? object.find(key) : object.end();
    if (found == object.end() || !found->is_string()) {
        Engine::Log::Warning(std::string("[ServiceSettings] no text \"") + key + "\" in " + ServiceSettings::ResourcePath);
        return {};
    }
    return found->get<std::string>();
}

} // namespace

const ServiceSettings& ServiceSettings::Get()
{
    static const ServiceSettings loaded = Load();
    return loaded;
}

ServiceSettings ServiceSettings::Load()
{
    const std::shared_ptr<const nlohmann::json> document = Engine::Resources::LoadJson(ResourcePath);
    // A missing document becomes an empty object, so the six lookups below still run and each
    // warns for its own key.
    const nlohmann::json& json = document ? *document : nlohmann::json::object();
    const nlohmann::json games = json.is_object() ? json.value("gamesServices", nlohmann::json::object()) : nlohmann::json::object();
    // The values are matched by position, so their order must follow the struct's fields.
    return {TextAt(json, "attributionDevKey"), TextAt(json, "webClientId"), TextAt(games, "allTimeHighScore"), TextAt(games, "lifetimeScore"),
        TextAt(games, "levelsCleared"), TextAt(json, "storeHost")};
}

} // namespace Kelvaro::Backend
