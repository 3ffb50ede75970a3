#pragma once

#include "EngineTestFixture.h"
#include "LifecycleTrace.h"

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
