#include "Backend/AttributionEvents.h"

#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"

#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Kelvaro::Backend {

namespace {

constexpr const char* RewardedViewSku = "rewarded_view";
constexpr double RewardedViewUsd = 0.03;

// The attribution service is not started in this build, so a send fails.
void Send(const std::string& eventName, const std::map<std::string, std::string>&)
{
    throw std::runtime_error("attribution not started, " + eventName + " not sent");
}

// A failing step skips the rest of the sender and is logged behind its prefix.
void Guarded(const char* failurePrefix, const std::function<void()>& sender)
{
    try {
        sender();
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string(failurePrefix) + error.what());
    }
}

} // namespace

void AttributionEvents::LevelComplete(int level)
{
    Guarded("[Attribution] LevelComplete failed: ", [level] {
        Send("af_level_achieved", {{"af_level", std::to_string(level)}});
        Engine::Log::Info("[Attribution] level_achieved · level=" + std::to_string(level));
    });
}

void AttributionEvents::AdView(const std::string& format)
{
    Guarded("[Attribution] AdView failed: ", [&format] {
        Send("af_ad_view", {{"af_ad_type", format}});
        Engine::Log::Info("[Attribution] ad_view · format=" + format);
        if (format == "rewarded_video") {
            Purchase(RewardedViewSku, RewardedViewUsd, "USD");
        }
    });
}

void AttributionEvents::Purchase(const std::string& sku, double amount, const std::string& currency)
{
    Guarded("[Attribution] Purchase failed: ", [&] {
        Send("af_purchase", {{"af_revenue", Engine::TextFormat::Format("{0:F2}", amount)},
                             {"af_currency", currency},
                             {"af_content_id", sku}});
        Engine::Log::Info(Engine::TextFormat::Format("[Attribution] purchase · {0} · {1} {2}", sku, amount, currency));
    });
}

void AttributionEvents::Registration(const std::string& method)
{
    Guarded("[Attribution] Registration failed: ", [&method] {
        Send("af_complete_registration", {{"af_registration_method", method.empty() ? std::string("unknown") : method}});
        Engine::Log::Info("[Attribution] complete_registration · method=" + method);
    });
}

} // namespace Kelvaro::Backend
