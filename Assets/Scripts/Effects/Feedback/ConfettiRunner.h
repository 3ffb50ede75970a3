#pragma once

#include "Engine/Objects/Component.h"

namespace Kelvaro::Effects {

// Hosts the routines of the confetti pieces of one layer; it has no behaviour of its own.
class ConfettiRunner : public Engine::Component {};

} // namespace Kelvaro::Effects
