#include "Backend/AnalyticsBootstrap.h"

namespace Kelvaro::Backend {

// Analytics becomes ready only after the backend's dependency check, which nothing performs yet, so
// every event is dropped as one sent before readiness.
void AnalyticsBootstrap::Track(const std::string&, const std::vector<Parameter>&) {}

} // namespace Kelvaro::Backend
