#pragma once

#include <functional>
#include <string>

namespace Platform::Attribution {

// The receiver of the SDK's conversion answers, each one text; called on the main thread. A
// handler left empty is skipped.
struct ConversionListener {
    std::function<void(const std::string& conversionData)> OnConversionDataSuccess;
    std::function<void(const std::string& error)> OnConversionDataFail;
    std::function<void(const std::string& attributionData)> OnAppOpenAttribution;
    std::function<void(const std::string& error)> OnAppOpenAttributionFailure;
};

} // namespace Platform::Attribution
