#pragma once

#include <string>

namespace Kelvaro::UI {

// Tells the player that the saved progress could not be read and that nothing will be saved over
// it this session, through the notice banner.
class StoreProblemNotice {
public:
    // Start-up hook: posts the notice when the preference store reports a read problem.
    static void ShowIfNeeded();

    static std::string Message(const std::string& problem);
};

} // namespace Kelvaro::UI
