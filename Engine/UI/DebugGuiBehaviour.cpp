/*
 * Registers each debug GUI component with DebugGui when it is constructed.
 */
#include "Engine/UI/DebugGuiBehaviour.h"

#include "Engine/UI/DebugGui.h"

namespace Engine {

DebugGuiBehaviour::DebugGuiBehaviour()
{
    DebugGui::Register(*this);
}

} // namespace Engine
