#pragma once

#include "Support/EngineTestFixture.h"
#include "Support/LifecycleTrace.h"

namespace EngineTest {

// The engine fixture with the lifecycle trace emptied before each test.
class LifecycleFixture : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        LifecycleTrace::Trace().clear();
    }
};

} // namespace EngineTest
