#pragma once

namespace Kelvaro::Backend {

// Attribution event senders; each catches and logs its own failures.
class AttributionEvents {
public:
    static void LevelComplete(int level);
};

} // namespace Kelvaro::Backend
