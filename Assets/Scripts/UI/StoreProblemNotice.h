#pragma once

#include <string>

namespace Kelvaro::UI {

// Tells the player, over every screen, that the saved progress could not be read and that nothing
// will be saved over it this session. Shown from start-up when the store had a read problem; a tap
// puts it away.
class StoreProblemNotice {
public:
    static constexpr const char* ObjectName = "StoreProblemNotice";
    static constexpr int SortingOrder = 30002;

    // Start-up hook: builds the notice when the preference store reports a read problem.
    static void ShowIfNeeded();

    static std::string Message(const std::string& problem);
};

} // namespace Kelvaro::UI
