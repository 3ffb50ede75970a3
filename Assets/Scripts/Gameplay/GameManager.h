#pragma once

#include "Core/GameData.h"
#include "Core/GameState.h"
#include "Core/GoalType.h"
#include "Core/Grid.h"
#include "Core/Int2.h"
#include "Core/JackpotTier.h"
#include "Core/MatchPayout.h"
#include "Core/MatchResult.h"
#include "Core/ShapePool.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"
#include "Gameplay/LevelProgression.h"
#include "Gameplay/PiecePlacement.h"
#include "Gameplay/PlayViews.h"
#include "Gameplay/ReelSpin.h"
#include "Gameplay/RunPersistence.h"
#include "Gameplay/RunEnd.h"
#include "Gameplay/RunEventListener.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}

namespace Kelvaro::Gameplay {

// Drives one run of the play scene: owns the board, the game state and the shape pool, and
// refreshes every view from the state after each change.
class GameManager : public Engine::Component {
public:
    // --- Set in the scene ---
    // Config
    std::shared_ptr<const Core::GameData> gameData;
    // Views, widgets, popup pictures and anchors
    PlayViews views;
    // Debug
    int randomSeed = -1;

    // --- Constants ---
    // Preference keys.
    static constexpr const char* PrefCoins = "kr_coins";
    static constexpr const char* PrefGems = "kr_gems";
    static constexpr const char* PrefLastLogin = "kr_lastlogin_ticks";
    static constexpr const char* PrefLifetimeEarned = "kr_lifetime_earned";
    static constexpr const char* PrefLifetimeRedeemed = "kr_lifetime_redeemed";
    static constexpr const char* PrefHighScore = "kr_high_score";
    static constexpr const char* PrefScore = "kr_score";
    static constexpr const char* PrefCurrentLevel = "kr_current_level";
    static constexpr const char* PrefLevelProg = "kr_level_prog";
    static constexpr const char* PrefLevelSpins = "kr_level_spins";
    static constexpr const char* PrefTotalStars = "kr_total_stars";
    static constexpr const char* PrefPrefillCounter = "kr_prefill_counter";

    static constexpr int MaxRevivesPerRun = 1;
    static constexpr int ReviveCoinCost = 1000;
    static constexpr int ReviveRowsCleared = 3;
    static constexpr std::array<int, 10> MilestoneScores{1000,  2500,   5000,   10000,  25000,
                                                         50000, 100000, 250000, 500000, 1000000};

    // The live game manager of the play scene; empty once its object is destroyed.
    static Engine::Ref<GameManager> Instance();

    const std::shared_ptr<const Core::GameData>& Data() const { return gameData; }
    const std::shared_ptr<Core::BoardGrid>& Grid() const { return _grid; }
    const std::shared_ptr<Core::GameState>& State() const { return _state; }
    const std::shared_ptr<Core::ShapePool>& Pool() const { return _pool; }
    bool Busy() const { return _busy; }

    // Runs the action; an exception it raises is logged with the label and swallowed.
    static void TrySafe(const std::function<void()>& action, std::string_view label);
    void RenderAll();

    // Persisted balances and progress.
    static void LoadPersistedBalances(Core::GameState& state);
    void SavePersistedBalances();

    // New state and prefill.
    Core::GameState CreateInitialState();
    void MaybePrefillGrid();

    // Spin, bet and power spin.
    void DoSpin();
    Engine::Routine SpinRoutine();
    void SetBet(int value);
    void BuyPowerSpin();
    void DebugFillTray();
    void DebugFillTrayPower();
    void DebugSpinNow();
    void DebugAddCoins();

    // Reel-match payout and jackpot meters.
    Engine::Routine ResolveMatchRoutine(std::array<std::string, 3> targets);
    void IncJackpot(Core::JackpotTier tier, int amount);
    void PayoutJackpotTier(Core::JackpotTier tier);
    void FireCoins(Engine::Vector3 source, int count) const;
    Engine::Vector3 ReelSourcePos() const;
    // The payout banner's title of a triple: tier name, bet part and the shape's label.
    static std::string PayoutBannerName(Core::Tier tier, const Core::ShapeDefinition* shape, int bet);

    // Level goals, missions and milestones.
    void BumpLevelProgress(Core::GoalType type, int amt);
    void BumpMission(const std::string& id, int amt);
    void CheckLevelComplete();
    void AdvanceLevel();
    void CheckScoreMilestones(int oldScore, int newScore);

    // Drag, tap and placement.
    void OnReelTap(int idx);
    void BeginDragFromReel(int reelIdx);
    // Previews the selected piece where a drop at the point would land; true when a preview shows.
    bool OnDragOverScreenPoint(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera);
    void EndDragAtScreenPoint(int reelIdx, Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera);
    void TryPlaceAt(int x, int y);
    bool TryComputeSnappedGhostPos(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera,
                                   Engine::Vector3& worldPos) const;
    void UpdateBoardDangerLevel();

    // Line clear.
    void ResolveLineClear(const std::vector<int>& rows, const std::vector<int>& cols, int totalLines);

    // Game over, revive and restart.
    void CheckGameOver();
    bool CanRevive() const;
    bool CanReviveWithCoins() const;
    bool CanReviveWithAd() const;
    // The game-over modal's revive once its video was watched: only a run that is over and has a
    // revive left comes back.
    void ReviveAfterWatchedVideo();
    void ReviveWithCoins();
    void ReviveWithAd(std::function<void()> onComplete = nullptr);
    void RestartGame();

    // Line-clear feedback.
    Engine::Vector3 GridSourcePos() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The parts the manager delegates to work on its board, state and pool.
    friend class LevelProgression;
    friend class PiecePlacement;
    friend class ReelSpin;
    friend class RunEnd;
    friend class RunPersistence;

    static Engine::SingletonSlot<GameManager> _instance;

    std::shared_ptr<Core::BoardGrid> _grid;
    std::shared_ptr<Core::GameState> _state;
    std::shared_ptr<Core::ShapePool> _pool;
    bool _busy = false;
    std::optional<std::vector<Core::Int2>> _pendingPlaceAnimCells;
    RunPersistence _persistence;
    LevelProgression _progression;
    PiecePlacement _placement;
    ReelSpin _spin;
    RunEnd _runEnd;
    RunEventListener _runEvents;

    // Wake and start.
    bool EnsureGameData();
    void BuildRun();
    void AimScreenShake();
    void ResetStaleLevelProgress();
    void BindViews();
    void WriteDiagnostic();

    // Payout.
    Engine::Routine PayTriple(Core::MatchResult match);
    void ApplyMatchPayout(const Core::MatchPayout& pay);

    // Placement.
    Core::PiecePtr TrayPiece(int slot) const;
    void SyncReels();

    void DealFreshTrayInstant();
};

} // namespace Kelvaro::Gameplay
