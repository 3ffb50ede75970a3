#pragma once

#include <future>

namespace EngineTest {

// Keeps the backend client's worker thread busy from construction until Release (or destruction).
// Calls queue behind it in order, so one made meanwhile is surely still in flight while the test
// looks at what its caller shows as it waits; without the hold a quick reply may already have been
// taken in, since awaiting a finished task continues at once.
class BackendWorkerHold {
public:
    BackendWorkerHold();
    ~BackendWorkerHold();
    BackendWorkerHold(const BackendWorkerHold&) = delete;
    BackendWorkerHold& operator=(const BackendWorkerHold&) = delete;

    void Release();

private:
    std::promise<void> _release;
    bool _released = false;
};

} // namespace EngineTest
