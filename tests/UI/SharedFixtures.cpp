// The engine suite's fixtures, built into this program too rather than kept twice.
#include "Engine/EngineTestFixture.cpp"
#include "Engine/UiTestFixture.cpp"
