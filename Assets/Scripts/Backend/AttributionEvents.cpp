/*
 * Turns game events into named sets of text values for the attribution SDK. Each public method
 * runs its body through Guarded, so a failure ends in the log and does not reach the game. AdView
 * and RedeemReward can add a second event by calling Purchase, which has a guard and prefix of its
 * own. Every value is sent as text, and the confirming log line follows the send, so it appears
 * only when the send did not throw.
 */
#include "Backend/AttributionEvents.h"

#include "Engine/Base/Log.h"
#include "Platform/Attribution/AttributionSdk.h"

#include <array>
#include <charconv>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace Kelvaro::Backend {

namespace {

using Values = Platform::Attribution::AttributionSdk::Values;

constexpr const char* RewardedViewSku = "rewarded_view";
constexpr double RewardedViewUsd = 0.03;
constexpr const char* Usd = "USD";

struct GiftCard {
    std::string_view sku;
    double usd;
};

// The ids must match the caller's text exactly; an id that is not listed gets the value 0 and so
// no purchase event.
constexpr std::array GiftCards = {
    GiftCard{"tier-5usd", 5}, GiftCard{"tier-10usd", 10}, GiftCard{"tier-25usd", 25}, GiftCard{"tier-50usd", 50}, GiftCard{"tier-100usd", 100},
};

void Send(const std::string& eventName, const Values& values) { Platform::Attribution::AttributionSdk::SendEvent(eventName, values); }

// A failing step skips the rest of the sender and is logged behind its prefix.
void Guarded(const char* failurePrefix, const std::function<void()>& sender)
{
    try {
        sender();
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string(failurePrefix) + error.what());
    }
}

// Locale-free: the attribution service reads a point as the decimal separator.
std::string InvariantNumber(double value, std::optional<int> decimals)
{
    std::array<char, 64> buffer{};
    // With two decimals 5 becomes "5.00" and 0.03 stays "0.03"; without a count, to_chars writes
    // the shortest text that reads back as the same number, so 5 becomes "5".
    const std::to_chars_result written = decimals ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, *decimals)
                                                  : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace

void AttributionEvents::LevelComplete(int level)
{
    Guarded("[Attribution] LevelComplete failed: ", [level] {
        Send("af_level_achieved", {{"af_level", std::to_string(level)}});
        Engine::Log::Info("[Attribution] level_achieved · level=" + std::to_string(level));
    });
}

void AttributionEvents::AdView(const std::optional<std::string>& format)
{
    Guarded("[Attribution] AdView failed: ", [&format] {
        // A missing format is sent as "unknown" but logged as empty text, so the log still shows
        // that none was given.
        Send("af_ad_view", {{"af_ad_type", format.value_or("unknown")}});
        Engine::Log::Info("[Attribution] ad_view · format=" + format.value_or(""));
        // An empty optional never equals the text, so a missing format adds no purchase.
        if (format == "rewarded_video") {
            Purchase(RewardedViewSku, RewardedViewUsd, Usd);
        }
    });
}

void AttributionEvents::Purchase(const std::string& sku, double amount, const std::string& currency)
{
    Guarded("[Attribution] Purchase failed: ", [&] {
        Send("af_purchase", {{"af_revenue", InvariantNumber(amount, 2)}, {"af_currency", currency}, {"af_content_id", sku}});
        Engine::Log::Info("[Attribution] purchase · " + sku + " · " + InvariantNumber(amount, std::nullopt) + " " + currency);
    });
}

void AttributionEvents::Registration(const std::optional<std::string>& method)
{
    Guarded("[Attribution] Registration failed: ", [&method] {
        Send("af_complete_registration", {{"af_registration_method", method.value_or("unknown")}});
        Engine::Log::Info("[Attribution] complete_registration · method=" + method.value_or(""));
    });
}

void AttributionEvents::TutorialComplete()
{
    Guarded("[Attribution] TutorialComplete failed: ", [] {
        Send("af_tutorial_completion", {});
        Engine::Log::Info("[Attribution] tutorial_completion");
    });
}

void AttributionEvents::RedeemReward(int tokensSpent, const std::optional<std::string>& giftCardSku)
{
    Guarded("[Attribution] RedeemReward failed: ", [&] {
        // Here af_revenue carries the number of tokens as a whole number, while Purchase puts a
        // currency amount under the same key.
        Send("af_redeem_reward", {{"af_revenue", std::to_string(tokensSpent)}, {"af_content_id", giftCardSku.value_or("unknown")}});
        Engine::Log::Info("[Attribution] redeem_reward · tokens=" + std::to_string(tokensSpent) + " · sku=" + giftCardSku.value_or(""));
        // For 500 tokens and "tier-10usd" the first event carries "500", then the value 10 leads
        // to a purchase of "10.00" USD. With an unknown or missing card the value is 0 and the
        // first event stands alone.
        const double usd = GiftCardUsdValue(giftCardSku);
        if (usd > 0) {
            // The optional holds a value here, because GiftCardUsdValue returns more than 0 only
            // after a match with a listed id.
            Purchase(*giftCardSku, usd, Usd);
        }
    });
}

double AttributionEvents::GiftCardUsdValue(const std::optional<std::string>& sku)
{
    for (const GiftCard& card : GiftCards) {
        if (sku == card.sku) {
            return card.usd;
        }
    }
    return 0;
}

} // namespace Kelvaro::Backend
