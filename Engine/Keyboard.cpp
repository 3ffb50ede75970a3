/*
 * Remembers the keys pressed during a frame; the first press registers the stage that clears the
 * set, so later presses add no second one.
 */
#include "Engine/Keyboard.h"

#include "Engine/FrameStage.h"
#include "Engine/Runtime.h"

namespace Engine {

void Keyboard::Press(char key)
{
    if (!_stageAdded) {
        _stageAdded = true;
        Runtime::AddStage(FrameStage::Tweens, [] { ForgetPresses(); });
    }
    _pressed.insert(key);
}

bool Keyboard::WasPressed(char key)
{
    return _pressed.contains(key);
}

void Keyboard::ForgetPresses()
{
    _pressed.clear();
}

} // namespace Engine
