#include "Support/EngineTestFixture.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Ads/AdNetwork.h"

namespace EngineTest {

void EngineTestFixture::SetUp()
{
    _log.emplace();
    CleanEngine();
}

void EngineTestFixture::TearDown()
{
    CleanEngine();
    _log.reset();
}

// The store is emptied after the reset, so nothing a destroyed object saves on its way out leaks into
// the next test; the ad network forgets its listeners and its settings.
void EngineTestFixture::CleanEngine()
{
    Engine::Runtime::Reset();
    Platform::Ads::AdNetwork::Detach();
    Platform::Ads::AdNetwork::Configure({});
    Engine::EventSystem::Reset();
    Engine::PlayerPrefs::OpenInMemory();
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
