#pragma once

#include <optional>
#include <string>

namespace Platform::Android {

// What the store knows of how the game was installed; only the referrer text is kept here.
class ReferrerDetails {
public:
    explicit ReferrerDetails(std::optional<std::string> referrer) : _referrer(std::move(referrer)) {}

    const std::optional<std::string>& GetInstallReferrer() const { return _referrer; }

private:
    std::optional<std::string> _referrer;
};

} // namespace Platform::Android
