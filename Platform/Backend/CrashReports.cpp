/*
 * Keeps the collection switch and custom keys in one process-wide object, and locks its mutex for
 * each access so threads can share it.
 */
#include "Platform/Backend/CrashReports.h"

#include <mutex>

namespace Platform::Backend {

namespace {

struct Reporting {
    std::mutex mutex;
    bool enabled = false;
    std::map<std::string, std::string> keys;
};

Reporting& State()
{
    // Built on first use, so even another file's static initialiser can call in.
    static Reporting state;
    return state;
}

} // namespace

void CrashReports::SetCollectionEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool CrashReports::IsCollectionEnabled()
{
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void CrashReports::SetCustomKey(const std::string& key, const std::string& value)
{
    std::lock_guard lock(State().mutex);
    State().keys[key] = value;
}

std::map<std::string, std::string> CrashReports::CustomKeys()
{
    std::lock_guard lock(State().mutex);
    // The copy is made before the lock is released, so callers can iterate it freely.
    return State().keys;
}

void CrashReports::Reset()
{
    std::lock_guard lock(State().mutex);
    State().enabled = false;
    State().keys.clear();
}

} // namespace Platform::Backend
