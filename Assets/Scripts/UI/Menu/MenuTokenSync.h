#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Tasks/Task.h"

namespace Kelvaro::UI {

class MenuController;

// The menu controller's part that brings the local token balance in line with the server's ledger,
// which owns it. What is written to the store is written even when the menu has been left meanwhile;
// only the texts need the menu.
class MenuTokenSync {
public:
    // Sends the queued earns, then reads the server's balance and, when it differs, makes it the local
    // one. Never faults: a failure is logged as a warning.
    static Engine::Task<void> SyncTokensFromServerAsync(Engine::Ref<MenuController> menu);
};

} // namespace Kelvaro::UI
