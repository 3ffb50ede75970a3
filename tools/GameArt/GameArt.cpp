// Makes, into a resources folder, the art and sounds the game would otherwise draw and synthesise at every
// start: the pictures the Menu and Play scenes ask BakedArt for (glyph sets, block masks, panels, the coin) under
// Generated/, and each synthesised sound effect as Audio/SFX/sfx_<id>.wav (32-bit float, the same samples).
//     game_art <resources folder>
#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/BannerSprites.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/Resources.h"
#include "Platform/Sdl/SdlPlatform.h"
#include "Scenes/Menu/MenuScene.h"
#include "Scenes/Play/PlayScene.h"
#include "Scenes/RegisterGame.h"
#include "UI/BakedArt.h"
#include "UI/GeneratedSprites.h"
#include "UI/Text/GlyphSprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kelvaro::UI::BakedArt;

// Frames of each scene drawn, so every panel and glyph set its first screens use is asked for.
constexpr int SceneFrames = 3;

// The returned sprites are dropped. The calls matter because WriteArt later saves what
// BakedArt::Drawn() lists, so a picture must have been asked for by then.
void AskForTheSharedArt()
{
    Kelvaro::UI::GlyphSprites::GoldDigits();
    Kelvaro::UI::GlyphSprites::WhiteDigits();
    Kelvaro::UI::GlyphSprites::GoldLetters();
    Kelvaro::UI::GeneratedSprites::BlockGloss();
    Kelvaro::UI::GeneratedSprites::BlockShade();
    Kelvaro::UI::GeneratedSprites::RoundedCorner(0);
    Kelvaro::Effects::BannerSprites::Coin();
}

// Runs one scene without a window: RunFrame advances it and DrawFrame walks its UI into a
// NullRenderer, so art requested while updating or drawing is reached. The renderer and Screen are
// given the same 1080 by 1920 size; change both together.
void BuildTheScene(const std::string& name)
{
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Screen::SetSize(1080, 1920);
    Engine::SceneManager::LoadSceneNow(name);
    Engine::NullRenderer renderer(1080, 1920);
    for (int frame = 0; frame < SceneFrames; ++frame) {
        Engine::Runtime::RunFrame();
        Engine::UiDrawer::DrawFrame(renderer);
    }
    // main builds two scenes in one process, so the runtime is reset before the next one loads.
    Engine::Runtime::Reset();
}

bool WritePng(const Engine::Texture& texture, const fs::path& file)
{
    // The surface borrows the texture's pixels instead of copying them, with tightly packed rows
    // of width * 4 bytes. SDL takes a non-const pointer, hence the cast; saving only reads through
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.Pixels().data()),
        texture.Width(), texture.Height(), 32, texture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    // Frees just the surface, as the pixels still belong to the texture. A null surface is
    // accepted here.
    SDL_FreeSurface(surface);
    return written;
}

// The size of T sets the width of the header field, so callers name T wherever the arithmetic
// would yield a wider type such as size_t.
template <typename T>
void Put(std::ofstream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

// A RIFF WAVE file of 32-bit float samples (little-endian, as this machine stores them).
bool WriteWav(const Engine::AudioClip& clip, const fs::path& file)
{
    std::vector<float> samples(static_cast<std::size_t>(clip.Samples()) * static_cast<std::size_t>(clip.Channels()));
    // Leaving before the stream is opened keeps an existing file untouched when the samples can't
    // be read.
    if (!clip.GetData(samples, 0)) {
        return false;
    }
    constexpr std::uint16_t FloatFormat = 3;
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.Frequency());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // Counts all bytes after this field: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
    // header, then the samples. 1000 mono samples take 4000 bytes, so 4036 is written.
    Put<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put<std::uint32_t>(out, 16);
    Put(out, FloatFormat);
    Put(out, channels);
    Put(out, rate);
    // Bytes per second, then bytes per sample frame: 44100 Hz stereo gives 352800 and 8.
    Put<std::uint32_t>(out, rate * channels * sizeof(float));
    Put<std::uint16_t>(out, static_cast<std::uint16_t>(channels * sizeof(float)));
    Put<std::uint16_t>(out, 32);
    out.write("data", 4);
    Put(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
    // Stream errors persist, so a failed open is also reported here.
    return static_cast<bool>(out);
}

bool WriteArt(const fs::path& folder)
{
    const fs::path generated = folder / BakedArt::Folder;
    fs::create_directories(generated);
    for (const auto& [name, texture] : BakedArt::Drawn()) {
        // Null entries are skipped, while the first failed write ends the run and leaves earlier
        // pictures in place.
        if (texture && !WritePng(*texture, generated / (name + ".png"))) {
            std::fprintf(stderr, "game_art: cannot write %s: %s\n", name.c_str(), SDL_GetError());
            return false;
        }
    }
    return true;
}

bool WriteSounds(const fs::path& folder)
{
    const fs::path sounds = folder / "Audio" / "SFX";
    fs::create_directories(sounds);
    for (const auto& entry : Kelvaro::Effects::AudioManager::Catalogue()) {
        const auto clip = entry.synthesise();
        // Unlike a null picture, a null clip counts as a failure.
        if (!clip || !WriteWav(*clip, sounds / ("sfx_" + std::string(entry.id) + ".wav"))) {
            std::fprintf(stderr, "game_art: cannot write the sound '%s'\n", entry.id);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: game_art <resources folder>\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    Engine::Log::SetEchoToStderr(false);
    Engine::Resources::SetRoot(folder);
    Platform::Sdl::SdlPlatform::Install();
    Kelvaro::Scenes::RegisterGame();
    // Must precede the requests below, and those must precede WriteArt, which sees only what has
    // been collected by then.
    BakedArt::DrawEverything();
    AskForTheSharedArt();
    BuildTheScene(Kelvaro::Scenes::MenuScene::Name);
    BuildTheScene(Kelvaro::Scenes::PlayScene::Name);
    // Sounds are not attempted if the art fails; either failure exits with 1, bad usage with 2.
    return WriteArt(folder) && WriteSounds(folder) ? 0 : 1;
}
