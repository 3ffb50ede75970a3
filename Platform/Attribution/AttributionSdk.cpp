/*
 * Keeps one process-wide state behind a single mutex. Initialize must succeed before Start, which
 * posts one organic answer to the main-thread queue; SendEvent needs neither. An event passes the
 * failure check, is appended to a JSON-lines file and only then joins a bounded queue in memory.
 * Configure swaps the settings, including the failures to raise, and Reset puts everything back to
 * defaults.
 */
#include "Platform/Attribution/AttributionSdk.h"

#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Engine/Tasks/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace Platform::Attribution {

namespace {

constexpr std::size_t DevKeyLength = 22;

struct SdkState {
    std::mutex mutex;
    AttributionSettings settings;
    bool initialized = false;
    bool started = false;
    bool debugLog = false;
    ConversionListener listener;
    std::deque<AttributionSdk::SentEvent> sent;
};

SdkState& State()
{
    static SdkState state;
    return state;
}

std::filesystem::path EventLogFile(const AttributionSettings& settings)
{
    if (!settings.eventLogFile.empty()) {
        return settings.eventLogFile;
    }
    const std::filesystem::path folder = Engine::Application::PersistentDataPath();
    // An empty path tells Append to write nothing, so a missing data folder is not an error.
    return folder.empty() ? std::filesystem::path() : folder / "attribution-events.jsonl";
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Under the state's lock.
void Append(const std::filesystem::path& file, const std::string& eventName, const AttributionSdk::Values& values)
{
    if (file.empty()) {
        return;
    }
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        // The ordered type keeps keys in the order given. A repeated key overwrites in place: a=1,
        // b=2, a=3 is logged as a=3, b=2, while the copy kept in memory holds all three pairs.
        entries[key] = value;
    }
    const nlohmann::ordered_json line{{"time", NowMilliseconds()}, {"event", eventName}, {"values", std::move(entries)}};
    // Binary mode keeps the line end a single byte on every platform.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Flushing here brings a disk error out as an exception; a file that could not be opened also
    // ends up here, since its stream has already failed.
    if (!out.flush()) {
        throw std::runtime_error("cannot write the attribution event log " + file.string());
    }
}

bool IsDevKey(const std::string& key)
{
    // The unsigned char parameter matters: std::isalnum is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    return key.size() == DevKeyLength && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

void AttributionSdk::Configure(AttributionSettings settings)
{
    std::lock_guard lock(State().mutex);
    State().settings = std::move(settings);
}

void AttributionSdk::Initialize(const std::string& devKey, const std::optional<std::string>& appId, ConversionListener listener)
{
    std::lock_guard lock(State().mutex);
    if (State().settings.failInitialize) {
        throw std::runtime_error("the attribution SDK could not be initialised");
    }
    if (!IsDevKey(devKey)) {
        throw std::invalid_argument("the attribution developer key must be 22 letters and digits");
    }
    (void)appId; // Only another platform needs one.
    // Stored only after both checks, so a failed call leaves an earlier listener and the
    // initialised flag as they were.
    State().listener = std::move(listener);
    State().initialized = true;
}

void AttributionSdk::SetDebugLog(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().debugLog = enabled;
}

void AttributionSdk::Start()
{
    ConversionListener listener;
    {
        std::lock_guard lock(State().mutex);
        if (!State().initialized) {
            throw std::logic_error("the attribution SDK is started before it is initialised");
        }
        if (State().settings.failStart) {
            throw std::runtime_error("the attribution SDK could not be started");
        }
        // A repeated start returns quietly, so the answer is posted once until Reset. The failure
        // setting is checked earlier and throws even when already started.
        if (State().started) {
            return;
        }
        State().started = true;
        // Copied under the lock and posted after it is released; the queued answer still arrives
        // if Reset runs first.
        listener = State().listener;
    }
    // No attribution network answers here: every install is organic.
    Engine::MainThreadQueue::Post([listener] {
        // Calling an empty std::function would throw std::bad_function_call.
        if (listener.OnConversionDataSuccess) {
            listener.OnConversionDataSuccess(R"({"af_status":"Organic"})");
        }
    });
}

void AttributionSdk::SendEvent(const std::string& eventName, const Values& values)
{
    std::lock_guard lock(State().mutex);
    SdkState& state = State();
    if (state.settings.failingEvents.count(eventName) != 0) {
        throw std::runtime_error("the attribution SDK failed to send " + eventName);
    }
    // The file comes first: if the write throws, the event is not listed as sent either.
    Append(EventLogFile(state.settings), eventName, values);
    state.sent.push_back({eventName, values});
    // The 257th event pushes out the oldest, leaving 256.
    if (state.sent.size() > KeptEvents) {
        state.sent.pop_front();
    }
    if (state.debugLog) {
        Engine::Log::Info("[AttributionSDK] sent " + eventName);
    }
}

bool AttributionSdk::IsStarted()
{
    std::lock_guard lock(State().mutex);
    return State().started;
}

std::vector<AttributionSdk::SentEvent> AttributionSdk::SentEvents()
{
    std::lock_guard lock(State().mutex);
    return {State().sent.begin(), State().sent.end()};
}

void AttributionSdk::Reset()
{
    std::lock_guard lock(State().mutex);
    State().settings = {};
    State().initialized = false;
    State().started = false;
    State().debugLog = false;
    State().listener = {};
    State().sent.clear();
}

} // namespace Platform::Attribution
