#pragma once

#include "Platform/Android/Intent.h"

namespace Platform::Android {

// The game's current activity as the desktop stand-in offers it: it can start the share chooser
// for a plain-text send (drawn as the ShareSheet, with the text put on the clipboard) and nothing
// else. Tests turn the share targets off to take the path where no sheet can open.
class Activity {
public:
    static Activity Current();

    static void SetShareTargetsAvailable(bool available);

    // Throws std::runtime_error for an intent no installed app handles.
    void StartActivity(const Intent& intent) const;

private:
    Activity() = default;
};

} // namespace Platform::Android
