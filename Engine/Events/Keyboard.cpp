/*
 * Collects pressed keys in a set that a Tweens stage, registered once by the first press, empties
 * after every frame's late updates.
 */
#include "Engine/Events/Keyboard.h"

#include "Engine/Loop/FrameStage.h"
#include "Engine/Loop/Runtime.h"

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
