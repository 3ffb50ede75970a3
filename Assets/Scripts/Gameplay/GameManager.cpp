/*
 * Runs the play scene's game loop from the engine's callbacks. Awake finds the game data, builds
 * board, shape pool and state from it, and lays stored progress on top; Start then binds the views
 * and draws them for the first time. Spins, placement, level progress, saving and the end of a run
 * are forwarded to helper objects, which receive the manager itself and work on its shared state.
 * Prefill, reel-match payouts and jackpot meters are worked out here. Changes to the state reach
 * the screen through RenderAll, so code that alters it has to be followed by a render.
 */
#include "Gameplay/GameManager.h"

#include "Core/BoardPrefillRule.h"
#include "Core/MatchEvaluator.h"
#include "Core/MatchPayoutRules.h"
#include "Core/Saturating.h"
#include "Effects/Ads/AdManager.h"
#include "Effects/Feedback/BoardFrame.h"
#include "Effects/Feedback/CoinFlyController.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Engine/Loop/Application.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameDataAsset.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GridController.h"
#include "Gameplay/LevelProgression.h"
#include "Gameplay/ProgressStore.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/WhileAlive.h"
#include "UI/Hud/BetSelector.h"
#include "UI/Hud/BuyPowerButton.h"
#include "UI/Hud/HudController.h"
#include "UI/Hud/JackpotLadderController.h"
#include "UI/Hud/LevelBarController.h"
#include "UI/Hud/MissionsPanel.h"
#include "UI/Hud/PayoutBannerController.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Kelvaro::Gameplay {

using Core::GoalType;
using Core::Int2;
using Core::JackpotTier;
using Core::PowerType;
using Core::Tier;

Engine::SingletonSlot<GameManager> GameManager::_instance;

Engine::Ref<GameManager> GameManager::Instance()
{
    return _instance.Get();
}

// ---------------------------------------------------------------------------------------------
// Wake, start, render, destruction

void GameManager::Awake()
{
    // Only the instance that gets the slot goes on. Any other leaves before it touches the screen
    // setting, the banner or the stored progress, and OnDestroy tests the same slot so that it
    // undoes nothing either.
    if (!_instance.Claim(*this)) {
        return;
    }
    Engine::Screen::SetSleepTimeout(Engine::Screen::SleepTimeoutNever);
    if (Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance()) {
        ads->ShowBanner();
    }
    // Without data no run is built, so _grid, _state and _pool stay null. The null tests in later
    // methods cover that case.
    if (!EnsureGameData()) {
        return;
    }
    BuildRun();
    AimScreenShake();
}

// A reference set in the scene wins, and the resource file is loaded only when there is none. On
// failure the component disables itself and false tells Awake to stop before BuildRun dereferences
// the data.
bool GameManager::EnsureGameData()
{
    Engine::Log::Info(std::string("[Kelvaro] Awake begin · inspector gameData=") + (gameData ? "GameData" : "NULL"));
    // A file that is there but was refused is not missing: the loader's error above says why.
    if (!gameData) {
        gameData = GameDataAsset::Load();
        Engine::Log::Info(std::string("[Kelvaro] Awake fallback Resources/GameData.asset → ") +
                          (gameData ? "FOUND" : GameDataAsset::Exists() ? "REFUSED" : "MISSING"));
    }
    if (!gameData) {
        Engine::Log::Error(GameDataAsset::Exists() ? "[Kelvaro] GameManager has no usable GameData: " + GameDataAsset::FileName() +
                                         " was refused (see the error above)."
                                   : std::string("[Kelvaro] GameManager missing GameData reference (no Inspector ref, "
                                                 "no Resources fallback)."));
        SetEnabled(false);
        return false;
    }
    return true;
}

// The order matters. The pool must exist before CreateInitialState, which draws the reel faces
// from it; stored balances are loaded over the starting values and so come after them; and the
// prefill needs both the board and the pool.
void GameManager::BuildRun()
{
    gameData->BuildLookups();
    _grid = std::make_shared<Core::BoardGrid>(gameData->GridSize);
    // Zero counts as a fixed seed. Only a negative value, such as the default -1, passes no seed
    // to the pool.
    _pool = std::make_shared<Core::ShapePool>(
        gameData->Shapes, randomSeed >= 0 ? std::optional<int>(randomSeed) : std::nullopt);
    _state = std::make_shared<Core::GameState>(CreateInitialState());
    LoadPersistedBalances(*_state);
    _persistence.RememberStored();
    MaybePrefillGrid();
    _persistence.ClaimDailyLogin(*this);
    Engine::Log::Info("[Kelvaro] Awake OK · gridSize=" + std::to_string(gameData->GridSize) +
                      " · shapes=" + std::to_string(gameData->Shapes.size()) +
                      " · coins=" + std::to_string(_state->Coins) +
                      " · tokens=" + std::to_string(_state->LoyaltyTokens));
}

// Shakes the frame that encloses the grid when there is one, and otherwise the grid's own
// transform. It has to run after BuildRun because the level tint at the end reads the state.
void GameManager::AimScreenShake()
{
    Engine::Ref<Effects::ScreenShake> shaker = Effects::ScreenShake::EnsureInstance();
    if (!views.gridController) {
        Engine::Log::Warning("[GameManager] gridController null — ScreenShake will lazy-find GridFrame on first call");
        return;
    }
    Engine::Ref<Engine::RectTransform> own =
        Engine::RefCast<Engine::RectTransform>(views.gridController->GetTransform());
    Engine::Ref<Engine::RectTransform> frame = Effects::BoardFrame::Enclosing(own);
    shaker->SetTarget(frame ? frame : own);
    Engine::Log::Info("[GameManager] ScreenShake target=" + (frame ? frame->Name() : std::string("Grid (fallback)")));
    views.gridController->SetLevelTint(_state->CurrentLevel);
}

void GameManager::Start()
{
    ResetStaleLevelProgress();
    BindViews();
    Engine::Log::Info("[Kelvaro] GameManager ready · coins=" + std::to_string(_state ? _state->Coins : 0) +
                      " · energy=" + std::to_string(_state ? _state->Energy : 0));
    WriteDiagnostic();
}

// Progress at or above the goal is cleared along with the level's spin count: with a goal of 10, a
// stored 10 or 12 becomes 0 while 9 is kept. It runs before BindViews so that the first render
// already shows the corrected value. A level that the data doesn't know is left as it is.
void GameManager::ResetStaleLevelProgress()
{
    if (!_state || !gameData) {
        return;
    }
    Core::LevelPtr level = gameData->GetLevel(_state->CurrentLevel);
    if (level && _state->LevelProg >= level->GoalValue) {
        Engine::Log::Info("[Kelvaro] Stale persisted LevelProg (" + std::to_string(_state->LevelProg) + " >= goal " +
                          std::to_string(level->GoalValue) +
                          ") — resetting to 0 to prevent phantom level-complete on first move.");
        _state->LevelProg = 0;
        _state->LevelSpins = 0;
    }
}

// Every view is optional, and each is set up in its own TrySafe call, so one that throws doesn't
// keep the next from being bound. The grid and the reels receive the manager itself, while the bet
// selector and the power button get only a callback. The closing render comes last, once the views
// have what they need to draw.
void GameManager::BindViews()
{
    Engine::Ref<GameManager> self = this;
    if (views.payoutBanner) {
        TrySafe([&] { views.payoutBanner->SetData(gameData); }, "PayoutBanner.SetData");
    }
    if (views.gridController) {
        TrySafe([&] { views.gridController->Init(self); }, "GridController.Init");
    }
    if (views.reelRackController) {
        TrySafe([&] { views.reelRackController->Init(self); }, "ReelRackController.Init");
    }
    if (views.betSelector) {
        TrySafe([&] { views.betSelector->Init(WhileAlive<int>(self, &GameManager::SetBet)); }, "BetSelector.Init");
    }
    if (views.buyPowerButton) {
        TrySafe([&] {
            views.buyPowerButton->Init(gameData->BuyFeatureCost, WhileAlive(self, &GameManager::BuyPowerSpin));
        }, "BuyPowerButton.Init");
    }
    TrySafe([&] { RenderAll(); }, "RenderAll");
}

// Each part copes with a missing object, so the line can still be written when setup failed. A
// board of size 8 with 20 shapes reads ds=OK, grid=8, shapes=20; without a run it reads ds=ERR,
// grid=NULL.
void GameManager::WriteDiagnostic()
{
    if (!views.diagnosticText) {
        return;
    }
    const std::size_t shapes = gameData ? gameData->Shapes.size() : 0;
    views.diagnosticText->text = "v" + Engine::Application::Version() + " · ds=" + (_state ? "OK" : "ERR") +
                           " · grid=" + (_grid ? std::to_string(_grid->Size) : std::string("NULL")) +
                           " · shapes=" + std::to_string(shapes);
}

// An empty function is turned away first, since calling it would itself throw. The second handler
// catches thrown values that don't derive from std::exception and so carry no message. The action
// isn't rolled back: whatever it changed before throwing stays changed.
void GameManager::TrySafe(const std::function<void()>& action, std::string_view label)
{
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& error) {
        Engine::Log::Error("[Kelvaro] " + std::string(label) + " threw: " + error.what() + "\n" +
                           Engine::Log::CurrentStackTrace());
    } catch (...) {
        Engine::Log::Error("[Kelvaro] " + std::string(label) + " threw: unknown exception\n" +
                           Engine::Log::CurrentStackTrace());
    }
}

// Pushes the whole state to whichever views are set, and does nothing before the state exists.
// Each view has its own guard, so a failing one is logged and the rest are still refreshed.
void GameManager::RenderAll()
{
    if (!_state) {
        return;
    }
    const Core::GameState& state = *_state;
    if (views.gridController) {
        TrySafe([&] { views.gridController->RenderState(); }, "Grid.Render");
    }
    // The cells of a fresh placement are animated after the grid has been drawn with them in
    // place. The list is then dropped so that the next render doesn't replay the animation; while
    // there is no grid view it is kept.
    if (_pendingPlaceAnimCells && !_pendingPlaceAnimCells->empty() && views.gridController) {
        views.gridController->AnimatePlacedCells(*_pendingPlaceAnimCells);
        _pendingPlaceAnimCells.reset();
    }
    if (views.reelRackController) {
        TrySafe([&] { views.reelRackController->SyncFromState(); }, "Reels.Sync");
    }
    if (views.hud) {
        TrySafe([&] { views.hud->Bind(state); }, "HUD.Bind");
    }
    if (views.jackpotLadder) {
        TrySafe([&] { views.jackpotLadder->Bind(state); }, "Jackpot.Bind");
    }
    if (views.levelBar && gameData) {
        TrySafe([&] { views.levelBar->Bind(state, *gameData); }, "LevelBar.Bind");
    }
    if (views.missionsPanel) {
        TrySafe([&] { views.missionsPanel->Bind(state); }, "Missions.Bind");
    }
    if (views.betSelector) {
        TrySafe([&] { views.betSelector->SetActive(state.Bet); }, "BetSelector");
    }
    if (views.buyPowerButton) {
        TrySafe([&] {
            views.buyPowerButton->SetArmed(state.NextSpinForcedPower);
            // Exactly the cost is enough: 500 coins cover a cost of 500. Leftover tray pieces or a
            // busy manager switch the offer off even when the coins suffice.
            views.buyPowerButton->SetAffordable(gameData && state.Coins >= gameData->BuyFeatureCost &&
                                                state.TrayEmpty() && !_busy);
        }, "BuyPowerButton");
    }
}

// Saves once more and then reverses what Awake switched on: the sleep lock and the banner.
void GameManager::OnDestroy()
{
    // A duplicate that removed itself at wake leaves the live manager's banner and screen setting alone.
    if (_instance.Get().Get() != this) {
        return;
    }
    SavePersistedBalances();
    Engine::Screen::SetSleepTimeout(Engine::Screen::SleepTimeoutSystemSetting);
    if (Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance()) {
        ads->HideBanner();
    }
}

// ---------------------------------------------------------------------------------------------
// Persisted balances and progress

void GameManager::LoadPersistedBalances(Core::GameState& state)
{
    ProgressStore::Load(state);
}

void GameManager::SavePersistedBalances()
{
    _persistence.Save(*this);
}

void GameManager::Update()
{
    _persistence.Tick(*this, Engine::Time::DeltaTime());
}

void GameManager::OnApplicationPause(bool paused)
{
    // Only the way into a pause saves; resuming writes nothing. Mobile systems can end a paused
    // app without a quit callback, so this may be the last chance to store progress.
    if (paused) {
        SavePersistedBalances();
    }
}

void GameManager::OnApplicationQuit()
{
    SavePersistedBalances();
}

// ---------------------------------------------------------------------------------------------
// New state and prefill

Core::GameState GameManager::CreateInitialState()
{
    // Starts from the values in the game data alone. BuildRun lays the stored progress over the
    // result afterwards.
    Core::GameState state;
    state.Coins = gameData->StartCoins;
    state.Gems = gameData->StartGems;
    state.Energy = gameData->EnergyMax;
    state.CurrentLevel = 1;
    // An empty bet list gives a bet of 1, as front() on an empty list is undefined.
    state.Bet = gameData->BetOptions.empty() ? 1 : gameData->BetOptions.front();

    // Indexed by the tier's integer value, as are JackpotStartValues and a payout's JackpotFills.
    // The order Mini, Minor, Major, Grand must therefore match the enum; reordering one without
    // the others would mix up the meters.
    const std::array<std::int64_t, 4> bases{gameData->JackpotMiniBase, gameData->JackpotMinorBase,
                                             gameData->JackpotMajorBase, gameData->JackpotGrandBase};
    for (const JackpotTier tier : {JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major, JackpotTier::Grand}) {
        Core::JackpotState& meter = state.Jackpots.emplace_back();
        meter.Tier = tier;
        meter.Value = gameData->JackpotStartValues[static_cast<std::size_t>(tier)];
        meter.Base = bases[static_cast<std::size_t>(tier)];
    }
    state.Missions = gameData->Missions;

    // These faces are drawn from the pool before the prefill takes its shapes, so adding or
    // removing a draw here shifts what a fixed seed gives later.
    for (std::string& face : state.ReelFaces) {
        face = ReelSpin::FaceOf(_pool ? _pool->PickNormal() : nullptr);
    }
    return state;
}

void GameManager::MaybePrefillGrid()
{
    if (!_grid) {
        return;
    }
    // The run is counted before the rule is asked, so runs that start with an empty board count
    // too. The number returned decides both whether to prefill and how many cells.
    const int game = ProgressStore::CountRunStart();
    if (!Core::BoardPrefillRule::Prefills(game)) {
        return;
    }
    // The global source, not the pool's: a seeded pool repeats the colours, not the count or squares.
    const Core::BoardPrefillRule::RangePick pick = [](int min, int max) { return Engine::Random::Range(min, max); };
    const int count = Core::BoardPrefillRule::CellCount(game, pick);
    // The loop takes squares in this shuffled order until the count is reached or the list runs
    // out, so a small board may get fewer cells than asked for.
    const std::vector<Int2> squares = Core::BoardPrefillRule::ShuffledInterior(_grid->Size, pick);

    int placed = 0;
    for (const Int2& square : squares) {
        if (placed >= count) {
            break;
        }
        Core::ShapePtr shape = _pool ? _pool->PickNormal() : nullptr;
        // A failed draw uses up its square but not the count. With a count of 5 and the second
        // draw empty, squares 1, 3, 4, 5 and 6 are filled.
        if (!shape) {
            continue;
        }
        Core::Cell cell;
        cell.Color = shape->CellColor;
        cell.ShapeId = shape->Id;
        _grid->PlaceSingle(square.x, square.y, cell);
        ++placed;
    }
    Engine::Log::Info("[Kelvaro] Game #" + std::to_string(game) + " — prefilled " + std::to_string(placed) +
                      " cells for variety");
}

// ---------------------------------------------------------------------------------------------
// Spin, bet and power spin

void GameManager::DoSpin()
{
    _spin.DoSpin(*this);
}

Engine::Routine GameManager::SpinRoutine()
{
    return _spin.SpinRoutine(*this);
}

void GameManager::SetBet(int value)
{
    _spin.SetBet(*this, value);
}

void GameManager::BuyPowerSpin()
{
    _spin.BuyPowerSpin(*this);
}

// The picker is passed as a function, so the filling code decides when and how often to draw. The
// power variant below differs only in the pool method it calls. Both need the pool that BuildRun
// makes.
void GameManager::DebugFillTray()
{
    _spin.FillTrayFrom(*this, [this] { return _pool->PickAny(); });
}

void GameManager::DebugFillTrayPower()
{
    _spin.FillTrayFrom(*this, [this] { return _pool->PickPower(); });
}

void GameManager::DebugSpinNow()
{
    DoSpin();
}

void GameManager::DebugAddCoins()
{
    if (!_state) {
        return;
    }
    // The saturated sum stops at the integer limit, where a plain addition would overflow.
    _state->Coins = Core::AddSaturated(_state->Coins, 1000);
    RenderAll();
}

// ---------------------------------------------------------------------------------------------
// Reel-match payout and jackpot meters

Engine::Routine GameManager::ResolveMatchRoutine(std::array<std::string, 3> targets)
{
    // The targets arrive by value, so the coroutine holds its own copy however long it is
    // suspended. Three outcomes follow: a miss ends the streak, a pair pays at once with a popup,
    // and a triple pays and waits for its banner.
    const Core::MatchResult match = Core::MatchEvaluator::Check(targets);
    if (match.Type == Core::MatchType::None) {
        _state->WinStreak = 0;
        RenderAll();
        co_return;
    }
    _state->WinStreak += 1;
    // A pair and a triple each count as one win, whatever they pay. This is booked before the
    // payout, so it also holds for a triple whose tier has no payout row.
    BumpLevelProgress(GoalType::Wins, 1);
    if (match.Type == Core::MatchType::Pair) {
        ApplyMatchPayout(Core::MatchPayoutRules::Pair(gameData->PairMatchCoins, _state->Bet));
        GameFeedback(*this).PairPopup();
        co_return;
    }
    // Awaited so that this routine ends only after the triple's banner has finished, which lets a
    // caller awaiting it hold back its next step.
    co_await PayTriple(match);
}

Engine::Routine GameManager::PayTriple(Core::MatchResult match)
{
    Core::ShapePtr shape = gameData->GetShape(match.SymbolId);
    // A symbol without a shape in the data is paid as the Mini tier.
    const Tier tier = shape ? shape->Tier : Tier::Mini;
    const std::optional<Core::TierPayout> row = gameData->GetPayout(tier);
    // Without a row nothing is paid, but the streak and the win are already booked, so the views
    // are still refreshed.
    if (!row) {
        RenderAll();
        co_return;
    }
    // Read once so that the payout and the banner title use the same bet.
    const int bet = _state->Bet;
    const Core::MatchPayout pay = Core::MatchPayoutRules::Triple(*row, tier, bet);
    // The coins are credited before the banner is awaited. A banner that is missing or cut short
    // therefore costs the player nothing.
    ApplyMatchPayout(pay);
    if (views.payoutBanner) {
        const std::array<std::string, 3> symbols{match.SymbolId, match.SymbolId, match.SymbolId};
        co_await views.payoutBanner->Show(symbols, PayoutBannerName(tier, shape.get(), bet), pay.Coins, tier);
    }
}

// The common path of pairs and triples: credits the coins, arms the multiplier, fills the meters,
// starts the coin flights and books the coins goal. The render comes last so that a single refresh
// shows all of it, jackpot payouts included.
void GameManager::ApplyMatchPayout(const Core::MatchPayout& pay)
{
    Core::GameState& state = *_state;
    state.Coins = Core::AddSaturated(state.Coins, pay.Coins);
    // Multiplier and uses are each raised to the larger value, not added. A pending x2 with 3 uses
    // that meets a new x5 with 1 use becomes x5 with 3 uses.
    state.PendingMult = std::max(state.PendingMult, pay.Multiplier);
    state.PendingMultUses = std::max(state.PendingMultUses, pay.MultiplierUses);
    for (const JackpotTier tier : {JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major, JackpotTier::Grand}) {
        // Tiers the match doesn't fill arrive with 0 and are ignored by IncJackpot. A filled one
        // may pay out right here, adding to the coins a second time.
        IncJackpot(tier, pay.JackpotFills[static_cast<std::size_t>(tier)]);
    }
    FireCoins(ReelSourcePos(), pay.CoinFlights);
    // Jackpot payouts made on the way do not count towards a coins goal.
    BumpLevelProgress(GoalType::Coins, pay.Coins);
    RenderAll();
}

// A Mini triple at bet 5 with the label Cherry reads "MINI COMBO ×5 · 3× Cherry". At bet 1 the
// "×5" part is left out, and without a shape the title ends after "3× ".
std::string GameManager::PayoutBannerName(Tier tier, const Core::ShapeDefinition* shape, int bet)
{
    std::string name = Engine::TextFormat::ToUpperInvariant(std::string(Core::ToString(tier))) + " COMBO";
    if (bet > 1) {
        name += " ×" + std::to_string(bet);
    }
    name += " · 3× ";
    if (shape) {
        name += shape->Label;
    }
    return name;
}

void GameManager::IncJackpot(JackpotTier tier, int amount)
{
    if (amount < 1 || !_state) {
        return;
    }
    Core::JackpotState* meter = _state->GetJackpot(tier);
    if (!meter) {
        return;
    }
    // Widened before multiplying so that the product is computed in 64 bits. At 50 per fill, 3
    // fills raise the value by 150.
    const std::int64_t valueTick = static_cast<std::int64_t>(Core::MatchPayoutRules::Jackpot(tier).ValuePerFill) * amount;
    // AddFill reports whether a payout is due. One call pays at most once, however large the
    // amount.
    if (meter->AddFill(amount, valueTick)) {
        PayoutJackpotTier(tier);
    }
}

// Credits the coins but doesn't render. ApplyMatchPayout does so after its loop; another caller
// has to refresh the views itself.
void GameManager::PayoutJackpotTier(JackpotTier tier)
{
    Core::JackpotState* meter = _state ? _state->GetJackpot(tier) : nullptr;
    if (!meter) {
        return;
    }
    // Worked out from the meter's value before ConsumePayout changes the meter. Swapping the two
    // would pay from what is left.
    const std::int64_t pay = Core::MatchPayoutRules::JackpotPay(tier, meter->Value);
    // Added in 64 bits and then clamped: 2,147,483,000 coins plus a pay of 5,000 end at
    // 2,147,483,647 instead of wrapping to a negative balance.
    _state->Coins = Core::SaturateToInt32(static_cast<std::int64_t>(_state->Coins) + pay);
    meter->ConsumePayout(0.25f);
    if (views.jackpotLadder) {
        views.jackpotLadder->PulseTier(tier);
    }
    FireCoins(ReelSourcePos(), Core::MatchPayoutRules::Jackpot(tier).CoinFlights);
}

// Purely visual: the count is the number of flights, not of coins, and the balance is changed
// elsewhere. Without a flight controller nothing happens.
void GameManager::FireCoins(Engine::Vector3 source, int count) const
{
    if (views.coinFly) {
        views.coinFly->Fire(source, count);
    }
}

// Falls back to the manager's own position when no anchor is set, so coin flights still have a
// starting point.
Engine::Vector3 GameManager::ReelSourcePos() const
{
    return views.reelRackAnchor ? views.reelRackAnchor->Position() : GetTransform()->Position();
}

// ---------------------------------------------------------------------------------------------
// Level goals, missions, milestones and level-up

void GameManager::BumpLevelProgress(GoalType type, int amt)
{
    // Progress and mission bumps are static calls that work on the manager passed in. The
    // completion, advance and milestone calls below go through _progression, the instance this
    // manager keeps.
    LevelProgression::BumpLevelProgress(*this, type, amt);
}

void GameManager::BumpMission(const std::string& id, int amt)
{
    LevelProgression::BumpMission(*this, id, amt);
}

void GameManager::CheckLevelComplete()
{
    _progression.CheckLevelComplete(*this);
}

void GameManager::AdvanceLevel()
{
    _progression.AdvanceLevel(*this);
}

void GameManager::CheckScoreMilestones(int oldScore, int newScore)
{
    // Both scores are passed because one gain can step over several entries of MilestoneScores:
    // going from 900 to 2,600 passes 1,000 and 2,500.
    _progression.CheckScoreMilestones(*this, oldScore, newScore);
}

// ---------------------------------------------------------------------------------------------
// Drag, tap and placement

Core::PiecePtr GameManager::TrayPiece(int slot) const
{
    // Slots run from 0 to 2. Any other index, or a missing state, gives null, so callers can pass
    // an unchecked index but must test the result.
    if (!_state || slot < 0 || slot > 2) {
        return nullptr;
    }
    return _state->Pieces[slot];
}

// Refreshes the reels alone, for changes that don't need a full render. Unlike in RenderAll, an
// exception from the view reaches the caller.
void GameManager::SyncReels()
{
    if (views.reelRackController) {
        views.reelRackController->SyncFromState();
    }
}

void GameManager::OnReelTap(int idx)
{
    _placement.OnReelTap(*this, idx);
}

void GameManager::BeginDragFromReel(int reelIdx)
{
    _placement.BeginDragFromReel(*this, reelIdx);
}

bool GameManager::OnDragOverScreenPoint(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera)
{
    return _placement.OnDragOverScreenPoint(*this, screenPos, uiCamera);
}

void GameManager::EndDragAtScreenPoint(int reelIdx, Engine::Vector2 screenPos,
                                       const Engine::Ref<Engine::Camera>& uiCamera)
{
    _placement.EndDragAtScreenPoint(*this, reelIdx, screenPos, uiCamera);
}

void GameManager::TryPlaceAt(int x, int y)
{
    _placement.TryPlaceAt(*this, x, y);
}

bool GameManager::TryComputeSnappedGhostPos(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera,
                                            Engine::Vector3& worldPos) const
{
    return _placement.TryComputeSnappedGhostPos(*this, screenPos, uiCamera, worldPos);
}

// This call and the line clear below are static, so they depend on the manager passed in and not
// on anything kept in _placement.
void GameManager::UpdateBoardDangerLevel()
{
    PiecePlacement::UpdateBoardDangerLevel(*this);
}

void GameManager::ResolveLineClear(const std::vector<int>& rows, const std::vector<int>& cols, int totalLines)
{
    PiecePlacement::ResolveLineClear(*this, rows, cols, totalLines);
}

Engine::Vector3 GameManager::GridSourcePos() const
{
    return views.gridAnchor ? views.gridAnchor->Position() : GetTransform()->Position();
}

// ---------------------------------------------------------------------------------------------
// Game over, revive and restart

void GameManager::CheckGameOver()
{
    _runEnd.CheckGameOver(*this);
}

// The plain check and the video check ask _runEnd without passing the manager. The coin check
// passes it too, since the balance lives in the manager's state.
bool GameManager::CanRevive() const
{
    return _runEnd.CanRevive();
}

bool GameManager::CanReviveWithCoins() const
{
    return _runEnd.CanReviveWithCoins(*this);
}

bool GameManager::CanReviveWithAd() const
{
    return _runEnd.CanReviveWithAd();
}

void GameManager::ReviveAfterWatchedVideo()
{
    _runEnd.ReviveAfterWatchedVideo(*this);
}

void GameManager::ReviveWithCoins()
{
    _runEnd.ReviveWithCoins(*this);
}

// The callback may be empty, as it is by default. It is moved on to the helper, so this method
// must not use it afterwards.
void GameManager::ReviveWithAd(std::function<void()> onComplete)
{
    _runEnd.ReviveWithAd(*this, std::move(onComplete));
}

void GameManager::RestartGame()
{
    _runEnd.RestartGame(*this);
}

// Dealing belongs to the spin helper, which also fills the tray for the debug calls. This private
// entry lets friend classes deal without reaching into _spin.
void GameManager::DealFreshTrayInstant()
{
    _spin.DealFreshTray(*this);
}

} // namespace Kelvaro::Gameplay
