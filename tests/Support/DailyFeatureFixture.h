#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"
#include "Support/EffectsFixture.h"
#include "Support/TempDirectory.h"

#include <cstdint>
#include <optional>
#include <string>

namespace EffectsTest {

// The effects fixture with the UTC clock pinned to the afternoon of one day and the preference store on
// disk, for the daily features.
class DailyFeatureFixture : public EffectsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stored text of the stamp of the UTC date `days` before the pinned today (negative: after it).
    static std::string StampDaysAgo(int days);
    static std::int64_t TodayStamp();
    // Moves the pinned clock on by whole days.
    static void AdvanceDays(int days);

    // A fresh service of type T on its own object, awake, as the start-up hook makes it.
    template <class T>
    static Engine::Ref<T> Launch()
    {
        return Engine::GameObject::Create("Service_Auto")->AddComponent<T>();
    }

    // Ends the service, as a quit does, reloads the store from its file (so what was not saved is gone)
    // and starts a fresh service that reads it.
    template <class T>
    Engine::Ref<T> Relaunch(const Engine::Ref<T>& running)
    {
        Engine::Object::Destroy(running->GetGameObject());
        Frames(1);
        ReloadStore();
        return Launch<T>();
    }

    void ReloadStore() const;

private:
    std::optional<EngineTest::TempDirectory> _data;
};

} // namespace EffectsTest
