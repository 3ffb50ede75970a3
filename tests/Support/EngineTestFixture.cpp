#include "EngineTestFixture.h"

#include "Engine/PlayerPrefs.h"

namespace EngineTest {

void EngineTestFixture::SetUp()
{
    _log.emplace();
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Runtime::Reset();
}

void EngineTestFixture::TearDown()
{
    Engine::Runtime::Reset();
    _log.reset();
}

void EngineTestFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Runtime::RunFrame();
    }
}

bool EngineTestFixture::LogContains(const std::string& fragment) const
{
    return _log->Contains(fragment);
}

} // namespace EngineTest
