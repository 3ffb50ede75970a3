/*
 * Defines the shared no-match result, which carries an empty symbol id.
 */
#include "Core/MatchResult.h"

namespace Kelvaro::Core {

const MatchResult MatchResult::None{MatchType::None, ""};

} // namespace Kelvaro::Core
