/*
 * Gives effects tests a resources folder of their own and writes small, valid files into it for
 * the engine to load. SetUp remembers the previous resources root before replacing it; TearDown
 * resets the engine first, then puts the root back, and only then deletes the folder. The write
 * helpers depend on that folder, so they work only between the two.
 */
#include "Support/EffectsFixture.h"

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Base/Random.h"
#include "Engine/Storage/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace EffectsTest {

namespace {

// Writes the lowest byte first whatever the machine's own order: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void EffectsFixture::SetUp()
{
    EngineTestFixture::SetUp();
    Engine::Random::InitState(11);
    Engine::AudioOutput::UseRecording();
    _resources.emplace();
    _previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(_resources->Path());
}

void EffectsFixture::TearDown()
{
    EngineTestFixture::TearDown();
    Engine::Resources::SetRoot(_previousRoot);
    _resources.reset();
}

// The temporary folder stays in place, and the write helpers still write there, where the engine
// no longer looks.
void EffectsFixture::UseProjectResources() const
{
    Engine::Resources::SetRoot(_previousRoot);
}

// A condition that already holds still costs one frame and gives 1, as it is first checked after a
// frame.
int EffectsFixture::FramesUntil(const std::function<bool()>& condition, int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        Engine::Runtime::RunFrame();
        if (condition()) {
            return frame;
        }
    }
    return -1;
}

Engine::Ref<Engine::RectTransform> EffectsFixture::MakeLayer(const std::string& name)
{
    return Engine::GameObject::Create<Engine::RectTransform>(name)->GetComponent<Engine::RectTransform>();
}

std::vector<Engine::Ref<Engine::GameObject>> EffectsFixture::ChildrenNamed(const Engine::Ref<Engine::RectTransform>& parent,
                                                                         const std::string& name)
{
    std::vector<Engine::Ref<Engine::GameObject>> found;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::Ref<Engine::GameObject> child = parent->GetChild(i)->GetGameObject();
        // A destroyed child can still be listed under its parent until the destruction is carried
        // out, so those are left out.
        if (child->Name() == name && !child->IsPendingDestroy()) {
            found.push_back(child);
        }
    }
    return found;
}

bool EffectsFixture::LogContains(Engine::LogLevel level, const std::string& fragment) const
{
    return RecordedLog().Contains(level, fragment);
}

int EffectsFixture::LogCount(Engine::LogLevel level, const std::string& fragment) const
{
    return static_cast<int>(RecordedLog().Count(level, fragment));
}

void EffectsFixture::WriteWav(const std::string& resourcePath, int frames) const
{
    const std::filesystem::path file = _resources->Path() / (resourcePath + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts all that follows its own field: 36 header bytes and the samples. For
    // 100 frames that is 36 + 200 = 236.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, 44100 frames and 88200 bytes a second, 2
    // bytes a frame, 16 bits a sample.
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 44100, 4);
    PutLittleEndian(out, 44100 * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        PutLittleEndian(out, 0, 2);
    }
}

void EffectsFixture::WriteResource(const std::string& file, const std::string& text) const
{
    const std::filesystem::path path = _resources->Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void EffectsFixture::WritePng(const std::string& resourcePath, const Engine::Color& color) const
{
    const std::filesystem::path file = _resources->Path() / (resourcePath + ".png");
    std::filesystem::create_directories(file.parent_path());
    constexpr int Side = 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // Clamps before scaling, so a channel above 1 cannot overflow the byte, and rounds to the
    // nearest: 0.5 becomes 128 and 1.0 becomes 255.
    const auto byte = [](float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int i = 0; i < Side * Side; ++i) {
        pixels[i * 4 + 0] = byte(color.r);
        pixels[i * 4 + 1] = byte(color.g);
        pixels[i * 4 + 2] = byte(color.b);
        pixels[i * 4 + 3] = byte(color.a);
    }
    // The result is kept so that the surface is freed before a failure throws.
    const int saved = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace EffectsTest
