/*
 * Queues a job that waits on the promise's future, which holds the worker until Release; the flag
 * prevents a second set_value, which would throw.
 */
#include "Support/BackendWorkerHold.h"

#include "Platform/Backend/BackendApp.h"

namespace EngineTest {

BackendWorkerHold::BackendWorkerHold()
{
    Platform::Backend::BackendApp::Default()->Run([released = _release.get_future().share()](Platform::Backend::BackendApp&) { released.wait(); }).Forget();
}

BackendWorkerHold::~BackendWorkerHold() { Release(); }

void BackendWorkerHold::Release()
{
    if (!_released) {
        _released = true;
        _release.set_value();
    }
}

} // namespace EngineTest
