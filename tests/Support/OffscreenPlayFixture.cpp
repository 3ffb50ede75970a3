/*
 * Sets the off-screen size after the base set-up and gives it back after the base tear-down.
 */
#include "Support/OffscreenPlayFixture.h"

namespace GameplayTest {

void OffscreenPlayFixture::SetUp()
{
    GameManagerFixture::SetUp();
    TestSupport::OffscreenPicture::Prepare();
}

void OffscreenPlayFixture::TearDown()
{
    GameManagerFixture::TearDown();
    TestSupport::OffscreenPicture::Restore();
}

} // namespace GameplayTest
