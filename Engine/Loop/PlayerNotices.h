#pragma once

#include <optional>
#include <string>

namespace Engine {

// Things the player must be told in words once (an account that could not be restored, a store
// that was started afresh), posted by whichever layer found them, from any thread, and shown by the
// game's notice banner one at a time, in order.
class PlayerNotices {
public:
    static void Post(std::string text);
    // The oldest notice not yet shown; none when all were.
    static std::optional<std::string> Take();
    static void ClearForTests();
};

} // namespace Engine
