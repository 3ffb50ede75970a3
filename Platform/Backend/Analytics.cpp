/*
 * Collects events and user properties in one process-wide store behind a mutex, in memory only. A
 * failure message makes both writers throw; otherwise, with collection off, as it is at first,
 * they drop their input silently. Readers return copies that stay valid after the lock is
 * released.
 */
#include "Platform/Backend/Analytics.h"

#include "Platform/Backend/BackendError.h"

#include <deque>
#include <map>
#include <mutex>

namespace Platform::Backend {

namespace {

struct Collected {
    std::mutex mutex;
    bool enabled = false;
    std::deque<Analytics::Event> events;
    std::map<std::string, std::string> userProperties;
    std::string failure;

    // Under the lock.
    void ThrowWhenFailing() const
    {
        if (!failure.empty()) {
            throw BackendError("AnalyticsError", failure);
        }
    }
};

Collected& State()
{
    static Collected state;
    return state;
}

} // namespace

void Analytics::SetCollectionEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    // Switching off stops new entries but keeps those already collected.
    State().enabled = enabled;
}

bool Analytics::IsCollectionEnabled()
{
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

// Takes no lock itself: the overload does, and std::mutex must not be locked twice by one thread.
void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    std::lock_guard lock(State().mutex);
    // Comes before the collection check, so a set failure throws even while collection is off.
    State().ThrowWhenFailing();
    if (!State().enabled) {
        return;
    }
    State().events.push_back({name, parameters});
    // At 257 events the oldest is dropped, leaving 256.
    if (State().events.size() > KeptEvents) {
        State().events.pop_front();
    }
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value)
{
    std::lock_guard lock(State().mutex);
    State().ThrowWhenFailing();
    if (State().enabled) {
        State().userProperties[name] = value;
    }
}

std::vector<Analytics::Event> Analytics::RecentEvents()
{
    std::lock_guard lock(State().mutex);
    return {State().events.begin(), State().events.end()};
}

std::string Analytics::UserProperty(const std::string& name)
{
    std::lock_guard lock(State().mutex);
    const auto found = State().userProperties.find(name);
    // A property that was never set and one set to empty text look the same to the caller.
    return found == State().userProperties.end() ? std::string() : found->second;
}

void Analytics::SetFailure(std::string message)
{
    std::lock_guard lock(State().mutex);
    State().failure = std::move(message);
}

void Analytics::Reset()
{
    std::lock_guard lock(State().mutex);
    State().failure.clear();
    State().enabled = false;
    State().events.clear();
    State().userProperties.clear();
}

} // namespace Platform::Backend
