#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform::SignIn {

// How the local sign-in plugin behaves. By default it shows its account chooser in the window and
// waits for the player; tests and headless runs pick the answer here instead.
struct SignInSettings {
    struct Choice {
        std::string email;
        std::string displayName;
    };
    enum class Answer { Chooser, PickAccount, Cancel, Fail };

    // The accounts of this device, in the chooser's order.
    std::vector<Choice> accounts{{"player.one@example.com", "Player One"}, {"player.two@example.com", "Player Two"}};
    Answer answer = Answer::Chooser;
    // For PickAccount: the index in accounts.
    std::size_t pickedAccount = 0;
    // For Fail: the failure's message.
    std::string failure = "the platform sign-in service is not available";
    bool failConfigure = false;
};

} // namespace Platform::SignIn
