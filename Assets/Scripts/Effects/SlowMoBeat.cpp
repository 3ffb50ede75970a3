#include "Effects/SlowMoBeat.h"

namespace Kelvaro::Effects {

// The time-scale beat comes with the slow-motion effect itself; until then time runs on unchanged.
void SlowMoBeat::Pulse(float) {}

} // namespace Kelvaro::Effects
