#pragma once

namespace Platform::Ads {

// How a shown ad ended: watched to its end, closed early, or ended in a way the network cannot tell.
enum class ShowCompletionState { Completed, Skipped, Unknown };

inline const char* NameOf(ShowCompletionState state)
{
    switch (state) {
    case ShowCompletionState::Completed: return "COMPLETED";
    case ShowCompletionState::Skipped: return "SKIPPED";
    case ShowCompletionState::Unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

} // namespace Platform::Ads
