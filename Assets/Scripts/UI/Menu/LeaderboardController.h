#pragma once

#include "Backend/LeaderboardResult.h"
#include "Backend/LeaderboardRow.h"
#include "Backend/LeaderboardService.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Kelvaro::UI {

// The leaderboard modal of the menu: three board tabs, a friends-only toggle, rows built from each
// fetch and a banner with the player's own place when it is not among them. Every opening, tab
// change and toggle fetches the board again; a request while a fetch runs is dropped. Display names
// come from other players and are shown as plain text.
class LeaderboardController : public Engine::Component {
public:
    static constexpr int RowLimit = 50;
    static constexpr float RowHeight = 72.0f;

    static constexpr Engine::Color TabActive{1.0f, 0.86f, 0.18f, 1.0f};
    static constexpr Engine::Color TabInactive{0.4f, 0.3f, 0.55f, 1.0f};
    static constexpr Engine::Color RowMe{0.55f, 0.42f, 0.2f, 0.85f};
    static constexpr Engine::Color RowDefault{0.2f, 0.15f, 0.4f, 0.7f};
    static constexpr Engine::Color RankGold{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr Engine::Color RankSilver{0.85f, 0.85f, 0.92f, 1.0f};
    static constexpr Engine::Color RankBronze{0.8f, 0.5f, 0.2f, 1.0f};
    static constexpr Engine::Color MeText{1.0f, 0.96f, 0.5f, 1.0f};
    static constexpr Engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    static constexpr const char* FriendsLabel = "FRIENDS";
    static constexpr const char* FriendsOnLabel = "FRIENDS  ✓";
    static constexpr const char* PlayersCaption = "TOP 50 PLAYERS";
    static constexpr const char* FriendsCaption = "TOP 50 FRIENDS";
    static constexpr const char* FailedText = "Couldn't load leaderboard. Tap a tab to retry.";
    static constexpr const char* NoFriendsText = "No friends on this leaderboard yet. Invite some!";
    static constexpr const char* NoScoresText = "No scores yet. Be the first!";

    // One row's parts, built empty under the list; the controller colours them and writes the entry.
    struct RowParts {
        Engine::Ref<Engine::Image> background;
        Engine::Ref<Engine::Text> rank;
        Engine::Ref<Engine::Text> name;
        Engine::Ref<Engine::Text> score;
    };
    using RowBuilder = std::function<RowParts(const Engine::Ref<Engine::Transform>& list, const std::string& name)>;

    // --- Set in the scene ---
    Engine::Ref<Engine::Button> tabAllTimeBtn;
    Engine::Ref<Engine::Button> tabLifetimeBtn;
    Engine::Ref<Engine::Button> tabLevelsBtn;
    Engine::Ref<Engine::Image> tabAllTimeImg;
    Engine::Ref<Engine::Image> tabLifetimeImg;
    Engine::Ref<Engine::Image> tabLevelsImg;
    Engine::Ref<Engine::Button> friendsToggle;
    Engine::Ref<Engine::Text> friendsToggleLabel;
    // Names whose rows the list holds: all players or friends only.
    Engine::Ref<Engine::Text> listCaption;
    Engine::Ref<Engine::RectTransform> contentRoot;
    Engine::Ref<Engine::GameObject> loadingSpinner;
    Engine::Ref<Engine::Text> emptyStateText;
    Engine::Ref<Engine::GameObject> myBannerRoot;
    Engine::Ref<Engine::Text> myBannerRank;
    Engine::Ref<Engine::Text> myBannerName;
    Engine::Ref<Engine::Text> myBannerScore;
    RowBuilder buildRow;

    // A row's rank, "#" and the plain number; the banner's rank is grouped.
    static std::string RowRankText(int rank) { return "#" + std::to_string(rank); }

    // Starts a refresh; the menu calls it right after it shows the modal.
    void OnModalOpened();

    const std::string& ActiveType() const { return _activeType; }
    bool FriendsOnly() const { return _friendsOnly; }
    bool IsFetching() const { return _fetching; }

protected:
    void Start() override;

private:
    void SwitchTab(const std::string& type);
    void ToggleFriends();
    void UpdateTabTints();
    void UpdateFriendsToggleLabel();
    void StartRefresh();
    static Engine::Task<void> RefreshAsync(Engine::Ref<LeaderboardController> self);
    void ShowResult(const Backend::LeaderboardResult& result);
    void ShowBanner(const Backend::LeaderboardResult& result);
    void ShowLoading(bool on);
    void ShowEmpty(bool on, const std::string& msg);
    void ClearRows();
    void BuildRow(const Backend::LeaderboardRow& row);
    // Adds the action to the button's clicks for as long as this controller lives.
    void Listen(const Engine::Ref<Engine::Button>& button, std::function<void(LeaderboardController&)> action);

    std::string _activeType = Backend::LeaderboardService::TypeAllTime;
    bool _friendsOnly = false;
    bool _fetching = false;
    std::vector<Engine::Ref<Engine::GameObject>> _rowPool;
};

} // namespace Kelvaro::UI
