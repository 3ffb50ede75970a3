#include "EffectsFixture.h"

#include "Engine/Audio/AudioOutput.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace EffectsTest {

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void EffectsFixture::SetUp()
{
    Engine::Log::SetEchoToStderr(false);
    _subscription = Engine::Log::Subscribe([this](Engine::LogLevel level, const std::string& message, const std::string&) {
        std::lock_guard lock(_logMutex);
        _log.push_back({level, message});
    });
    Engine::PlayerPrefs::OpenInMemory();
    Engine::PlayerPrefs::DeleteAll();
    Engine::Runtime::Reset();
    Engine::Random::InitState(11);
    Engine::AudioOutput::UseRecording();
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-effects-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    resources = pattern;
    _previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(resources);
}

void EffectsFixture::TearDown()
{
    Engine::Runtime::Reset();
    Engine::Resources::SetRoot(_previousRoot);
    std::error_code ignored;
    std::filesystem::remove_all(resources, ignored);
    Engine::PlayerPrefs::DeleteAll();
    Engine::Log::Unsubscribe(_subscription);
    Engine::Log::SetEchoToStderr(true);
}

void EffectsFixture::UseProjectResources() const
{
    Engine::Resources::SetRoot(_previousRoot);
}

void EffectsFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Runtime::RunFrame();
    }
}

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
        if (child->Name() == name && !child->IsPendingDestroy()) {
            found.push_back(child);
        }
    }
    return found;
}

bool EffectsFixture::LogContains(Engine::LogLevel level, const std::string& fragment) const
{
    return LogCount(level, fragment) > 0;
}

int EffectsFixture::LogCount(Engine::LogLevel level, const std::string& fragment) const
{
    std::lock_guard lock(_logMutex);
    return static_cast<int>(std::count_if(_log.begin(), _log.end(), [&](const Line& line) {
        return line.level == level && line.message.find(fragment) != std::string::npos;
    }));
}

void EffectsFixture::WriteWav(const std::string& resourcePath, int frames) const
{
    const std::filesystem::path file = resources / (resourcePath + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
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

} // namespace EffectsTest
