/*
 * Checks the glow that pulses around the spin button while the tray is empty, by reading the alpha
 * of its outline layers frame by frame. The fixture makes a bare button, and tests add the pulse
 * and the game manager separately, so the pulse can also be watched with no manager present. Tests
 * then fill or empty the tray in the manager's state, run frames and compare the glow with what
 * the tray holds.
 */
#include "Support/WidgetFixture.h"

#include "Core/GameData.h"
#include "Core/Piece.h"
#include "Core/ShapeDefinition.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Gameplay/GameManager.h"
#include "UI/Hud/SpinButtonPulse.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {
namespace {

using Kelvaro::Gameplay::GameManager;
using Kelvaro::UI::SpinButtonPulse;

class SpinButtonPulseTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        button = MakeImage("SpinButton", canvas->GetTransform(), {300.0f, 120.0f});
    }

    // Builds the least data the manager gets here: one shape with an id and no cells set. It is
    // kept in the fixture so that tests can deal pieces of it.
    void SpawnManager()
    {
        auto data = std::make_shared<Kelvaro::Core::GameData>();
        auto dot = std::make_shared<Kelvaro::Core::ShapeDefinition>();
        dot->Id = "dot";
        shape = dot;
        data->Shapes = {dot};
        manager = AddWoken<GameManager>("GameManager", [&](GameManager& created) { created.gameData = data; });
        Frames(1);
    }

    // Assigns a fresh set of slots, which leaves every one of them without a piece.
    void EmptyTray() { manager->State()->Pieces = {}; }

    std::vector<Engine::Ref<Engine::Outline>> Layers() const { return button->GetComponents<Engine::Outline>(); }

    // The alphas come in the order of the outline components, so index 0 is the layer closest to
    // the button.
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const auto& layer : Layers()) {
            alphas.push_back(layer->effectColor.a);
        }
        return alphas;
    }

    Engine::Ref<Engine::Image> button;
    Engine::Ref<GameManager> manager;
    Kelvaro::Core::ShapePtr shape;
};

TEST_F(SpinButtonPulseTest, WakeMakesThreeInvisibleOutlineLayers)
{
    button->GetGameObject()->AddComponent<SpinButtonPulse>();
    const auto layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    const Engine::Vector2 distances[] = {{6.0f, -6.0f}, {11.0f, -11.0f}, {16.0f, -16.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[i]->effectDistance, distances[i]);
        EXPECT_EQ(layers[i]->effectColor, Engine::Color(0.32f, 0.72f, 1.0f, 0.0f));
        EXPECT_FALSE(layers[i]->useGraphicAlpha);
    }
}

TEST_F(SpinButtonPulseTest, GlowsWhileTheTrayIsEmptyInRealTimeAndStopsWhenAPieceIsDealt)
{
    SpawnManager();
    Engine::Ref<SpinButtonPulse> pulse = button->GetGameObject()->AddComponent<SpinButtonPulse>();
    manager->State()->Pieces[0] = Kelvaro::Core::Piece::From(shape);
    Frames(2);
    EXPECT_FALSE(pulse->IsGlowing());

    EmptyTray();
    // Stops game time, so the glow can advance just by real time.
    Engine::Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_TRUE(pulse->IsGlowing());
    std::vector<float> peaks(3, 0.0f);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const auto alphas = Alphas();
        for (std::size_t k = 0; k < 3; ++k) {
            // Keeps the highest alpha seen per layer, as the peak need not fall on a known frame.
            // Twenty frames of a sixtieth of a second last 0.33 s, just past the peak.
            peaks[k] = std::max(peaks[k], alphas[k]);
        }
    }
    EXPECT_NEAR(peaks[0], 1.0f, 0.01f) << "the peak 0.325 s in, though the game time stands still";
    EXPECT_NEAR(peaks[1], 0.65f, 0.01f);
    EXPECT_NEAR(peaks[2], 0.35f, 0.01f);
    // Together with the twenty above this makes 39 frames, or 0.65 s at sixty a second, one full
    // pulse.
    Frames(19);
    EXPECT_LT(Alphas()[0], 0.05f) << "back to nothing after 0.65 s";
    // The time scale is shared by the whole program, so it is put back for what follows.
    Engine::Time::SetTimeScale(1.0f);

    // Uses the second slot where the start of the test used the first, so a piece in either one
    // must stop the glow.
    manager->State()->Pieces[1] = Kelvaro::Core::Piece::From(shape);
    Frames(1);
    EXPECT_FALSE(pulse->IsGlowing());
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f, 0.0f}));

    EmptyTray();
    Frames(1);
    EXPECT_TRUE(pulse->IsGlowing());
    EXPECT_LT(Alphas()[0], 0.1f) << "a new glow starts from nothing";
}

TEST_F(SpinButtonPulseTest, NoGlowWithoutAGameManager)
{
    Engine::Ref<SpinButtonPulse> pulse = button->GetGameObject()->AddComponent<SpinButtonPulse>();
    Frames(3);
    EXPECT_FALSE(pulse->IsGlowing());

    SpawnManager();
    EmptyTray();
    Frames(1);
    ASSERT_TRUE(pulse->IsGlowing());
    // Takes the manager away in mid-glow: the pulse must notice that and stop, not go on with the
    // last tray it saw.
    Engine::Object::Destroy(manager->GetGameObject());
    Frames(2);
    EXPECT_FALSE(pulse->IsGlowing());
}

TEST_F(SpinButtonPulseTest, AutoAttachAddsOneGlowToTheSpinButtonOnly)
{
    SpinButtonPulse::AutoAttach();
    // The repeated call must find the glow that is already there and add no second one.
    SpinButtonPulse::AutoAttach();
    EXPECT_EQ(button->GetComponents<SpinButtonPulse>().size(), 1u);

    // Removed at once, without waiting for a frame, so the next call finds no spin button and has
    // nothing to attach to.
    Engine::Object::DestroyImmediate(button->GetGameObject());
    SpinButtonPulse::AutoAttach();
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<SpinButtonPulse>().empty());
}

} // namespace
} // namespace UiTest
