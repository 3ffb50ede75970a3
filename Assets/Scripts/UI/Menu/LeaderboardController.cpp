/*
 * Runs the leaderboard modal from its buttons to its rows. Opening, a tab change and the friends
 * toggle all lead to StartRefresh, whose task clears the old view, waits for the service and then
 * shows rows and banner, or a message in their place. _fetching lets one fetch run at a time,
 * while _activeType and _friendsOnly hold the choice that the next fetch reads.
 */
#include "UI/Menu/LeaderboardController.h"

#include "Engine/Base/ScopeExit.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Tween/Tweens.h"

#include <algorithm>
#include <optional>

namespace Kelvaro::UI {

namespace {

using Backend::LeaderboardResult;
using Backend::LeaderboardRow;
using Backend::LeaderboardService;

constexpr float RowEntryScale = 0.85f;
constexpr float RowEntrySeconds = 0.18f;
constexpr const char* YouSuffix = "  (you)";

Engine::Color RankColor(int rank)
{
    switch (rank) {
    case 1: return LeaderboardController::RankGold;
    case 2: return LeaderboardController::RankSilver;
    case 3: return LeaderboardController::RankBronze;
    default: return Engine::Color::White();
    }
}

// A name another player chose: its characters are shown, never read as markup.
void WritePlain(const Engine::Ref<Engine::Text>& text, const std::string& content)
{
    text->supportRichText = false;
    text->text = content;
}

} // namespace

void LeaderboardController::Start()
{
    Listen(tabAllTimeBtn, [](LeaderboardController& c) { c.SwitchTab(LeaderboardService::TypeAllTime); });
    Listen(tabLifetimeBtn, [](LeaderboardController& c) { c.SwitchTab(LeaderboardService::TypeLifetime); });
    Listen(tabLevelsBtn, [](LeaderboardController& c) { c.SwitchTab(LeaderboardService::TypeLevelsCleared); });
    Listen(friendsToggle, [](LeaderboardController& c) { c.ToggleFriends(); });
    UpdateTabTints();
    UpdateFriendsToggleLabel();
}

void LeaderboardController::Listen(const Engine::Ref<Engine::Button>& button, std::function<void(LeaderboardController&)> action)
{
    if (!button) {
        return;
    }
    // The button can outlive this controller, so the handler holds a reference it can test rather
    // than a bare this.
    Engine::Ref<LeaderboardController> self = this;
    button->onClick.AddListener([self, action = std::move(action)] {
        if (self) {
            action(*self);
        }
    });
}

void LeaderboardController::OnModalOpened()
{
    StartRefresh();
}

void LeaderboardController::SwitchTab(const std::string& type)
{
    if (type == _activeType) {
        return;
    }
    _activeType = type;
    UpdateTabTints();
    StartRefresh();
}

void LeaderboardController::ToggleFriends()
{
    _friendsOnly = !_friendsOnly;
    UpdateFriendsToggleLabel();
    StartRefresh();
}

void LeaderboardController::UpdateTabTints()
{
    const std::pair<const Engine::Ref<Engine::Image>*, const char*> tabs[] = {
        {&tabAllTimeImg, LeaderboardService::TypeAllTime},
        {&tabLifetimeImg, LeaderboardService::TypeLifetime},
        {&tabLevelsImg, LeaderboardService::TypeLevelsCleared},
    };
    for (const auto& [image, type] : tabs) {
        if (*image) {
            (*image)->color = _activeType == type ? TabActive : TabInactive;
        }
    }
}

void LeaderboardController::UpdateFriendsToggleLabel()
{
    if (friendsToggleLabel) {
        friendsToggleLabel->text = _friendsOnly ? FriendsOnLabel : FriendsLabel;
    }
    if (listCaption) {
        listCaption->text = _friendsOnly ? FriendsCaption : PlayersCaption;
    }
}

void LeaderboardController::StartRefresh()
{
    RefreshAsync(this).Forget();
}

// Static with a reference as its parameter, so that the suspended task keeps a handle it can test
// instead of a this that may be gone.
Engine::Task<void> LeaderboardController::RefreshAsync(Engine::Ref<LeaderboardController> self)
{
    if (self->_fetching) {
        co_return;
    }
    self->_fetching = true;
    // Runs on every way out, an exception included, so the spinner and _fetching cannot stay on
    // and block later refreshes. The test is needed because the controller may be gone by then.
    const Engine::ScopeExit ended([self] {
        if (self) {
            self->ShowLoading(false);
            self->_fetching = false;
        }
    });
    self->ShowLoading(true);
    // The old message, rows and banner go before the wait, so nothing of the previous board stands
    // under the spinner.
    self->ShowEmpty(false, {});
    self->ClearRows();
    if (self->myBannerRoot) {
        self->myBannerRoot->SetActive(false);
    }
    const std::optional<LeaderboardResult> result =
        co_await LeaderboardService::Instance().FetchAsync(self->_activeType, RowLimit, self->_friendsOnly);
    // The controller may have been destroyed during the wait; its members must not be touched
    // before this test.
    if (!self) {
        co_return;
    }
    // No value means the fetch failed, which is told apart from a board without scores.
    if (!result) {
        self->ShowEmpty(true, FailedText);
        co_return;
    }
    self->ShowResult(*result);
}

void LeaderboardController::ShowResult(const LeaderboardResult& result)
{
    // The banner stays hidden here, as the refresh left it.
    if (result.TopScores.empty()) {
        ShowEmpty(true, _friendsOnly ? NoFriendsText : NoScoresText);
        return;
    }
    for (const LeaderboardRow& row : result.TopScores) {
        BuildRow(row);
    }
    ShowBanner(result);
}

void LeaderboardController::ShowBanner(const LeaderboardResult& result)
{
    if (!myBannerRoot) {
        return;
    }
    const bool inList = std::any_of(result.TopScores.begin(), result.TopScores.end(), [](const LeaderboardRow& row) { return row.IsMe; });
    // A player listed at rank 12 needs no banner, one outside the list at rank 340 gets it, and a
    // rank below 1 counts as no place.
    const bool shown = !inList && result.MyRank >= 1;
    myBannerRoot->SetActive(shown);
    if (!shown) {
        return;
    }
    if (myBannerRank) {
        myBannerRank->text = "#" + Engine::TextFormat::GroupDigits(result.MyRank);
    }
    if (myBannerName) {
        // Without a display name the banner says YOU, and the suffix is left off since it would
        // say the same twice.
        WritePlain(myBannerName, result.MyDisplayName.empty() ? "YOU" : result.MyDisplayName + YouSuffix);
    }
    if (myBannerScore) {
        myBannerScore->text = Engine::TextFormat::GroupDigits(result.MyScore);
    }
}

void LeaderboardController::ShowLoading(bool on)
{
    if (loadingSpinner) {
        loadingSpinner->SetActive(on);
    }
}

void LeaderboardController::ShowEmpty(bool on, const std::string& msg)
{
    if (!emptyStateText) {
        return;
    }
    emptyStateText->GetGameObject()->SetActive(on);
    if (on) {
        emptyStateText->text = msg;
    }
}

void LeaderboardController::ClearRows()
{
    // Despite the pool's name, rows are destroyed and built anew, not reused.
    for (const Engine::Ref<Engine::GameObject>& row : _rowPool) {
        if (row) {
            Engine::Object::Destroy(row);
        }
    }
    _rowPool.clear();
}

void LeaderboardController::BuildRow(const LeaderboardRow& row)
{
    // An unset buildRow would throw when called, so a list without a builder stays empty.
    if (!contentRoot || !buildRow) {
        return;
    }
    const RowParts parts = buildRow(contentRoot, "Row_" + std::to_string(row.Rank));
    const Engine::Color ink = row.IsMe ? MeText : Engine::Color::White();
    parts.background->color = row.IsMe ? RowMe : RowDefault;
    parts.rank->text = RowRankText(row.Rank);
    parts.rank->color = RankColor(row.Rank);
    WritePlain(parts.name, row.IsMe ? row.DisplayName + YouSuffix : row.DisplayName);
    parts.name->color = ink;
    parts.score->text = Engine::TextFormat::GroupDigits(row.Score);
    parts.score->color = ink;

    const Engine::Ref<Engine::RectTransform> rect = parts.background->GetRectTransform();
    // Rows start at 85% size and grow to full in 0.18 seconds; OutBack passes the full size
    // briefly before settling.
    rect->SetLocalScale({RowEntryScale, RowEntryScale, RowEntryScale});
    Engine::Tweens::Scale(rect, 1.0f, RowEntrySeconds).SetEase(Engine::Ease::OutBack);
    // Kept so the next ClearRows can destroy it.
    _rowPool.push_back(rect->GetGameObject());
}

} // namespace Kelvaro::UI
