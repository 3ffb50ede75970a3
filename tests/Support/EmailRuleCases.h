#pragma once

#include <string>
#include <vector>

namespace EngineTest {

// Delivery addresses and whether they may be used. Run against the game's e-mail step and the
// server's redemption gate alike: an address one side takes and the other refuses blocks the player.
struct EmailRuleCase {
    std::string address;
    bool accepted;
};

inline std::vector<EmailRuleCase> EmailRuleCases()
{
    const std::string domain = "@example.com";
    return {
        {"pat@example.com", true},
        {"Pat.Smith+gifts@mail.example.co.uk", true},
        {"jos\xc3\xa9@ex\xc3\xa4mple.com", true},
        {std::string(254 - domain.size(), 'a') + domain, true},
        {std::string(255 - domain.size(), 'a') + domain, false},
        {"pat@example.com.", false},
        {"pat@mail..com", false},
        {"pat@.example.com", false},
        {"pat@example.c", false},
        {"pat@example", false},
        {"pat smith@example.com", false},
        {"@example.com", false},
        {"pat@ex@ample.com", false},
        {"pat@@example.com", false},
    };
}

} // namespace EngineTest
