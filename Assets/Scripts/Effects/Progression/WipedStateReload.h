#pragma once

namespace Kelvaro::Effects {

// After the local wipe of an account deletion, the persistent services that keep copies of their
// stored keys (sound settings, login streak, mystery box, quests, themes) take them from the
// store again, so none of them writes an old value back.
class WipedStateReload {
public:
    // Start-up hook, right after the code is loaded: makes ReloadServices the wipe's follower.
    static void Install();
    static void ReloadServices();
};

} // namespace Kelvaro::Effects
