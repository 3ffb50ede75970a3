/*
 * Brackets each test with an engine reset and captures the log in between, under a mutex since
 * lines may come from other threads.
 */
#include "EngineTestFixture.h"

#include "Engine/PlayerPrefs.h"

#include <algorithm>

namespace EngineTest {

void EngineTestFixture::SetUp()
{
    Engine::Log::SetEchoToStderr(false);
    _subscription = Engine::Log::Subscribe([this](Engine::LogLevel, const std::string& message, const std::string&) {
        std::lock_guard lock(_logMutex);
        logLines.push_back(message);
    });
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Runtime::Reset();
}

void EngineTestFixture::TearDown()
{
    // Reset comes before Unsubscribe so that lines logged during the shutdown are still collected.
    // The callback holds this, so it must be gone before the fixture is.
    Engine::Runtime::Reset();
    Engine::Log::Unsubscribe(_subscription);
    Engine::Log::SetEchoToStderr(true);
}

void EngineTestFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Runtime::RunFrame();
    }
}

bool EngineTestFixture::LogContains(const std::string& fragment) const
{
    std::lock_guard lock(_logMutex);
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

} // namespace EngineTest
