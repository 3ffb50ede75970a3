/*
 * Builds the function client for the one region in Region.
 */
#include "Backend/GameFunctions.h"

namespace Kelvaro::Backend {

Platform::Backend::Functions GameFunctions::Client() { return Platform::Backend::Functions::ForRegion(Region); }

}  // namespace Kelvaro::Backend
