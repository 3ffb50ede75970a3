/*
 * Boots the engine with the registered start-up hooks and checks what survives a change of scene:
 * the sound player and the progression services live on, while screen shake and board effects go
 * with the first scene. The order matters, as the second scene must be registered before it is
 * loaded and the persistent services are inspected after that load. The last steps add a duplicate
 * service and expect the first one to stay in place.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Effects/Progression/ThemeManager.h"
#include "Effects/Progression/TutorialManager.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Objects/StartupHooks.h"

namespace EffectsTest {
namespace {

using namespace Kelvaro::Effects;

// The process's start-up hooks run once per process, so this is the one test that boots with them.
template <class Service>
void ExpectPersistentService(const std::string& objectName)
{
    // A failed assertion leaves this helper and not the calling test, so the remaining services
    // are still checked.
    const Engine::Ref<Service> service = Service::Instance();
    ASSERT_TRUE(service) << objectName;
    EXPECT_EQ(service->GetGameObject()->Name(), objectName);
}

TEST_F(EffectsFixture, TheSoundPlayerOutlivesScenesWhileShakeAndBoardEffectsBelongToTheFirstScene)
{
    Engine::SceneManager::RegisterScene("EffectsStartupNext", [] { Engine::GameObject::Create("Something"); });
    Engine::Runtime::Boot("", Engine::StartupHooks::Process());
    const Engine::Ref<AudioManager> player = AudioManager::Instance();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetGameObject()->Name(), "AudioManager_Auto");
    ASSERT_TRUE(ScreenShake::Instance());
    EXPECT_EQ(ScreenShake::Instance()->GetGameObject()->Name(), "ScreenShake_Auto");
    ASSERT_TRUE(BoardEffects::Instance());
    EXPECT_EQ(BoardEffects::Instance()->GetGameObject()->Name(), "BoardEffects_Auto");

    Engine::SceneManager::LoadScene("EffectsStartupNext");
    Frames(2);
    EXPECT_EQ(AudioManager::Instance(), player);
    EXPECT_TRUE(player->GetClip("place"));
    EXPECT_FALSE(ScreenShake::Instance());
    EXPECT_FALSE(BoardEffects::Instance());
    // The missing-clip warnings come from building the catalogue; a second player created by the
    // scene change would have raised the count.
    EXPECT_EQ(LogCount(Engine::LogLevel::Warning, "[AudioManager] Missing "), 31) << "the catalogue is built once";

    ExpectPersistentService<DailyLoginManager>("DailyLoginManager_Auto");
    ExpectPersistentService<DailyMysteryManager>("DailyMysteryManager_Auto");
    ExpectPersistentService<DailyQuestManager>("DailyQuestManager_Auto");
    ExpectPersistentService<ThemeManager>("ThemeManager_Auto");
    ExpectPersistentService<TutorialManager>("TutorialManager_Auto");
    const Engine::Ref<DailyLoginManager> streak = DailyLoginManager::Instance();
    const Engine::Ref<Engine::GameObject> copy = Engine::GameObject::Create("SecondStreak");
    copy->AddComponent<DailyLoginManager>();
    // The copy is destroyed with a frame's delay, after which the ref reads as empty.
    Frames(1);
    EXPECT_FALSE(copy) << "a second copy destroys its own object";
    EXPECT_EQ(DailyLoginManager::Instance(), streak);
}

} // namespace
} // namespace EffectsTest
