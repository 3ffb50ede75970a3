#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Platform/SignIn/SignInSettings.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Platform::SignIn {

// The sign-in plugin's account chooser: a card over everything that lists the device's accounts
// and a cancel control. It answers once, then removes itself.
class AccountChooser : public Engine::Component {
public:
    using Chosen = std::function<void(std::size_t index)>;

    static constexpr const char* ObjectName = "SignIn_AccountChooser";

    static Engine::Ref<AccountChooser> Open(std::vector<SignInSettings::Choice> accounts, Chosen onChosen, std::function<void()> onCancelled);

    void Choose(std::size_t index);
    void Cancel();

protected:
    // A chooser removed before it answered counts as cancelled.
    void OnDestroy() override;

private:
    void Build();
    void Finish();

    std::vector<SignInSettings::Choice> _accounts;
    Chosen _onChosen;
    std::function<void()> _onCancelled;
    bool _answered = false;
};

} // namespace Platform::SignIn
