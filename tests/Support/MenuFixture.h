#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Text/NumberCulture.h"
#include "Support/DailyFeatureFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvaro::UI {
class MenuController;
}

namespace UiTest {

// The real "Menu" scene on a 1080 x 1920 screen, on the pinned day of the daily features, with the sound
// player awake: each menu sound is a file of its own, so Sounds() names what played. The first-run intro
// counts as seen unless a test deletes its key, every test starts as a fresh process for the intro check,
// and numbers use the English grouping.
class MenuFixture : public EffectsTest::DailyFeatureFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the menu scene now, as the first scene of a run; the controller has woken on return.
    Engine::Ref<Kelvaro::UI::MenuController> LoadMenu();
    // The ids of the sounds played since the last call, in order.
    std::vector<std::string> Sounds();
    // Runs frames of the headless clock for that many seconds (whole 1/60 s steps).
    void Seconds(float seconds);
    // Makes this a development or a release build until the test ends.
    void UseDevelopmentBuild(bool development);

private:
    Engine::NumberCulture _culture;
    std::optional<bool> _development;
};

} // namespace UiTest
