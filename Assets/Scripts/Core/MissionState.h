#pragma once

#include <string>

namespace Kelvaro::Core {

// One mission counter; pays Reward coins once Current reaches Goal.
class MissionState {
public:
    std::string Id;
    std::string Label;
    std::string Icon;
    int Goal = 0;
    int Current = 0;
    int Reward = 0;

    bool Done() const;
};

} // namespace Kelvaro::Core
