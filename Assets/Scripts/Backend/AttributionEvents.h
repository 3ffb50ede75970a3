#pragma once

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The game's attribution events. Each sender builds its own values and catches and logs its own
// failures, so any thread may call them, before or after the SDK has started. Amounts are
// written in the invariant culture ("0.03"), whatever the player's number format.
class AttributionEvents {
public:
    static void LevelComplete(int level);
    // "banner", "interstitial" or "rewarded_video"; a rewarded video also counts as a small purchase.
    static void AdView(const std::optional<std::string>& format);
    static void Purchase(const std::string& sku, double amount, const std::string& currency);
    // A new backend account, by the sign-in method that made it ("anonymous").
    static void Registration(const std::optional<std::string>& method);
    static void TutorialComplete();
    // A gift card redeemed through the verification flow; a known card also counts as a purchase
    // of its dollar value.
    static void RedeemReward(int tokensSpent, const std::optional<std::string>& giftCardSku);

private:
    static double GiftCardUsdValue(const std::optional<std::string>& sku);
};

} // namespace Kelvaro::Backend
