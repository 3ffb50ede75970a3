#pragma once

#include <set>

namespace Engine {

// Keys pressed in the window, as their characters (letters lower case, digits). A press is seen by
// the updates of the frame that pumped it and forgotten after that frame's late updates. Main
// thread only.
class Keyboard {
public:
    static constexpr char Escape = '\x1b';

    // Reported by the window's event pump (or a test) for a key that went down.
    static void Press(char key);
    static bool WasPressed(char key);

private:
    static void ForgetPresses();

    static inline std::set<char> _pressed;
    static inline bool _stageAdded = false;
};

} // namespace Engine
