#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Loop/Runtime.h"
#include "Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace EngineTest {

// Gives each test a clean engine on the headless clock (1/60 s frames), a quiet event system, an
// empty in-memory preference store, and the log collected and silenced on stderr. Other suites
// derive from it to drive the engine frame by frame.
class EngineTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames of the headless loop.
    void Frames(int count);
    bool LogContains(const std::string& fragment) const;
    const LogRecorder& RecordedLog() const { return *_log; }

    // Adds a component of type T to a fresh object and hands it to the setter before it wakes, the way a
    // scene builder sets its fields.
    template <class T, class Setter>
    static Engine::Ref<T> AddWoken(const std::string& name, Setter setter);

private:
    // Destroys what the last test left and starts from empty input and preference state.
    static void CleanEngine();

    std::optional<LogRecorder> _log;
};

template <class T, class Setter>
Engine::Ref<T> EngineTestFixture::AddWoken(const std::string& name, Setter setter)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
    object->SetActive(false);
    Engine::Ref<T> component = object->AddComponent<T>();
    setter(*component);
    object->SetActive(true);
    return component;
}

} // namespace EngineTest
