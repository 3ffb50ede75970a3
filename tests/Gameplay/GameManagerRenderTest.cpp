/*
 * Checks how RenderAll turns game state into the power-spin button's look: the test writes coins,
 * tray and armed flag into the state, renders, and reads the button back.
 */
#include "Support/GameManagerFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/Hud/BuyPowerButton.h"

namespace GameplayTest {
namespace {

using Kelvaro::Gameplay::GameManager;

// The power-spin button may be pressed only with an empty tray, enough coins and no spin running,
// or while a bought power spin is armed.
TEST_F(GameManagerFixture, PowerSpinButtonIsAffordableOnlyWhenAPurchaseCouldBeMade)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create<Engine::RectTransform>("BuyPower");
    Engine::Ref<Engine::Button> button = object->AddComponent<Engine::Button>();
    Engine::Ref<Kelvaro::UI::BuyPowerButton> buyPower = object->AddComponent<Kelvaro::UI::BuyPowerButton>();
    buyPower->button = button;
    // This manager is built by hand instead of with Spawn, because the button has to be in its
    // views.
    Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
        manager.gameData = MakeData();
        manager.views.buyPowerButton = buyPower;
    });
    Frames(1);
    Kelvaro::Core::GameState& state = *gm->State();

    struct Case {
        const char* name;
        int coins;
        bool trayHoldsAPiece;
        bool armed;
        bool interactable;
    };
    // The price is 5000, so 4999 is one coin short. "pieces left" has coins to spare, which leaves
    // the tray as the only obstacle. "armed" has no coins at all, since a spin already bought
    // needs no second payment.
    for (const Case& c : {Case{"affordable", 5000, false, false, true}, Case{"too few coins", 4999, false, false, false},
                          Case{"pieces left", 9000, true, false, false}, Case{"armed", 0, false, true, true}}) {
        state.Coins = c.coins;
        state.NextSpinForcedPower = c.armed;
        // The state is shared by all rows, so the slot has to be emptied again after "pieces
        // left".
        state.Pieces[0] = c.trayHoldsAPiece ? Kelvaro::Core::Piece::From(gm->Data()->GetShape("dot")) : nullptr;
        gm->RenderAll();
        EXPECT_EQ(button->interactable, c.interactable) << c.name;
        EXPECT_EQ(buyPower->Armed(), c.armed) << c.name;
    }
}

} // namespace
} // namespace GameplayTest
