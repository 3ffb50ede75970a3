/*
 * Hands the engine the two scenes as name and builder pairs, then adds start-up hooks to the one
 * process-wide list. The hooks are passed as function addresses with a text label, so no service
 * is called from here; the engine runs them later, by phase. The phases follow one another: after
 * code load, before the first scene loads, after it has loaded. Work on the stored preferences
 * that must come before the managers sits in the first phase, the persistent managers in the
 * second, and pieces that need the loaded scene in the third.
 */
#include "Scenes/RegisterGame.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Backend/AccountService.h"
#include "Backend/AppCheckBootstrap.h"
#include "Backend/AttributionManager.h"
#include "Backend/AuthManager.h"
#include "Backend/TokenLedgerSync.h"
#include "Effects/Ads/AdManager.h"
#include "Effects/Ads/AdsDebugOverlay.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Effects/Progression/ThemeManager.h"
#include "Effects/Progression/TutorialManager.h"
#include "Effects/Progression/WipedStateReload.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Objects/StartupHooks.h"
#include "Scenes/Menu/MenuScene.h"
#include "Scenes/Play/PlayScene.h"
#include "UI/Hud/SpinButtonPulse.h"
#include "UI/PlayerNoticeBanner.h"
#include "UI/StoreProblemNotice.h"

namespace Kelvaro::Scenes {

void RegisterGame()
{
    // The builder is stored under the scene's own Name constant, so code that loads a scene must
    // use the same constant.
    Engine::SceneManager::RegisterScene(MenuScene::Name, &MenuScene::Build);
    Engine::SceneManager::RegisterScene(PlayScene::Name, &PlayScene::Build);

    // Within a phase, hooks run in the order added here.
    using Engine::StartupPhase;
    Engine::StartupHooks& hooks = Engine::StartupHooks::Process();
    // Stands first in the earliest phase so the provider factory is in place before a later hook
    // can cause a backend call.
    hooks.Add(StartupPhase::AfterCodeLoad, "AppCheckBootstrap::InstallProviderFactory", &Backend::AppCheckBootstrap::InstallProviderFactory);
    hooks.Add(StartupPhase::AfterCodeLoad, "TokenLedgerSync::InstallEarnSink", &Backend::TokenLedgerSync::InstallEarnSink);
    // Must stay above the WipeIfDeletionInterrupted hook: that hook may wipe the store, and a wipe
    // runs only the follower that is set at that moment.
    hooks.Add(StartupPhase::AfterCodeLoad, "WipedStateReload::Install", &Effects::WipedStateReload::Install);
    // Before any service reads the store.
    hooks.Add(StartupPhase::AfterCodeLoad, "AccountService::WipeIfDeletionInterrupted", &Backend::AccountService::WipeIfDeletionInterrupted);
    // The ads panel listens before the ad manager starts, so it shows the manager's first lines.
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AdsDebugOverlay::AutoBootstrap", &Effects::AdsDebugOverlay::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AdManager::AutoBootstrap", &Effects::AdManager::AutoBootstrap);
    // The managers from here on start a phase later than the interrupted-deletion wipe, so at such
    // a start they meet the store already cleared instead of the deleted account's values.
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AudioManager::AutoBootstrap", &Effects::AudioManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "DailyLoginManager::AutoBootstrap",
              &Effects::DailyLoginManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "DailyMysteryManager::AutoBootstrap",
              &Effects::DailyMysteryManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "DailyQuestManager::AutoBootstrap",
              &Effects::DailyQuestManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "ThemeManager::AutoBootstrap", &Effects::ThemeManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "TutorialManager::AutoBootstrap", &Effects::TutorialManager::AutoBootstrap);
    // AnalyticsBootstrap and AuthManager both wait for the same BackendInit check, so neither
    // depends on the other having been added first.
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AnalyticsBootstrap::AutoBootstrap", &Backend::AnalyticsBootstrap::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AttributionManager::AutoBootstrap", &Backend::AttributionManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "AuthManager::AutoBootstrap", &Backend::AuthManager::AutoBootstrap);
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "PlayerNoticeBanner::AutoBootstrap", &UI::PlayerNoticeBanner::AutoBootstrap);
    // From here on the hooks wait until the first scene is loaded; in the phase above, that
    // scene's objects would not exist yet.
    hooks.Add(StartupPhase::AfterFirstSceneLoad, "BoardEffects::AutoSpawn", &Effects::BoardEffects::AutoSpawn);
    hooks.Add(StartupPhase::AfterFirstSceneLoad, "ScreenShake::AutoSpawn", &Effects::ScreenShake::AutoSpawn);
    hooks.Add(StartupPhase::AfterFirstSceneLoad, "SpinButtonPulse::AutoAttach", &UI::SpinButtonPulse::AutoAttach);
    hooks.Add(StartupPhase::AfterFirstSceneLoad, "StoreProblemNotice::ShowIfNeeded", &UI::StoreProblemNotice::ShowIfNeeded);
}

} // namespace Kelvaro::Scenes
