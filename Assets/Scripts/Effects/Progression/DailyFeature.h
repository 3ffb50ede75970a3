#pragma once

#include "Backend/TokenWallet.h"
#include "Effects/Progression/DayStamp.h"
#include "Effects/Progression/StoredBalances.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <cstdint>

namespace Kelvaro::Effects {

// What the daily features of the menu share: one persistent instance on `Feature::ObjectName`, made
// before the first scene loads, that evaluates today's state once, on waking; and the payment of a
// claim into the stored balances, today's stamp and the token ledger.
template <typename Feature>
class DailyFeature : public Engine::Component {
public:
    static Engine::Ref<Feature> Instance() { return _instance.Get(); }
    // Start-up hook, before the first scene loads: the service, kept across scenes.
    static void AutoBootstrap() { _instance.CreatePersistent(Feature::ObjectName); }

protected:
    void Awake() override
    {
        if (_instance.ClaimPersistent(static_cast<Feature&>(*this))) {
            EvaluateOnWake();
        }
    }

    // Reads today's state from the store; run once, by the instance that holds the slot.
    virtual void EvaluateOnWake() = 0;

    // Adds the coins and gems to the stored balances, stamps today under the key and sends the tokens
    // to the ledger for `Feature::EarnReason`.
    static void PayToday(const char* stampKey, std::int32_t coins, std::int32_t gems, std::int32_t tokens)
    {
        StoredBalances::Add(coins, gems);
        DayStamp::Write(stampKey, DayStamp::Today());
        Backend::TokenWallet::EarnAsync(Feature::EarnReason, tokens).Forget();
    }

private:
    inline static Engine::SingletonSlot<Feature> _instance;
};

} // namespace Kelvaro::Effects
