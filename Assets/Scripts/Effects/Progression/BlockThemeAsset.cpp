/*
 * Teaches the resource system to read block themes from JSON, then loads a folder of them. The
 * loader reads a file, parses its text and hands the document to the theme parser, together with a
 * callback that loads sprites by path. A file that cannot be read or parsed is logged and yields
 * null.
 */
#include "Effects/Progression/BlockThemeAsset.h"

#include "Core/BlockThemeParser.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonDocument.h"
#include "Engine/Storage/Resources.h"

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace Kelvaro::Effects {

namespace {

std::shared_ptr<const Core::BlockTheme> LoadFile(const std::filesystem::path& file)
{
    const std::string sourceName = "Resources/" + file.lexically_relative(Engine::Resources::Root()).generic_string();
    const Engine::AtomicFile::ReadResult read = Engine::AtomicFile::Read(file);
    // Fallback text for a read that fails without a message; the JSON parser is given the same
    // string for its own reason.
    std::string error = read.error.empty() ? "cannot be read" : read.error;
    std::optional<nlohmann::json> document;
    if (read.outcome == Engine::AtomicFile::ReadOutcome::Read) {
        document = Engine::JsonDocument::Parse(read.contents, error);
    }
    if (!document) {
        Engine::Log::Error("[BlockTheme] " + sourceName + ": " + error + "; theme left out");
        return nullptr;
    }
    return Core::BlockThemeParser::Parse(*document, sourceName, [](const std::string& path) {
        return Engine::Resources::Load<Engine::Sprite>(path);
    });
}

void RegisterLoaderOnce()
{
    static std::once_flag registered;
    // Registers once per process, even when several threads load at the same time.
    std::call_once(registered, [] { Engine::Resources::RegisterLoader<Core::BlockTheme>({".json"}, &LoadFile); });
}

} // namespace

std::vector<std::shared_ptr<const Core::BlockTheme>> BlockThemeAsset::LoadAll(const std::string& folder)
{
    RegisterLoaderOnce();
    return Engine::Resources::LoadAll<Core::BlockTheme>(folder);
}

} // namespace Kelvaro::Effects
