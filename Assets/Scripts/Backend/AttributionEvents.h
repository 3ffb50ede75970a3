#pragma once

#include <string>

namespace Kelvaro::Backend {

// Attribution event senders; each catches and logs its own failures, so any thread may call them.
class AttributionEvents {
public:
    static void LevelComplete(int level);
    // "banner", "interstitial" or "rewarded_video"; a rewarded video also counts as a small purchase.
    static void AdView(const std::string& format);
    static void Purchase(const std::string& sku, double amount, const std::string& currency);
    // A new backend account, by the sign-in method that made it ("anonymous").
    static void Registration(const std::string& method);
};

} // namespace Kelvaro::Backend
