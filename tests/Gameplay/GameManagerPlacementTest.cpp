/*
 * Drives piece selection and placement directly on a spawned GameManager, without pointer input.
 * Select puts a named shape into a tray slot and makes it the selected one, then TryPlaceAt,
 * OnReelTap or BeginDragFromReel acts on it. Tests that need a filled but unselected slot set
 * `SelectedIdx` back to -1 afterwards.
 */
#include "Support/SpawnedGameManagerFixture.h"

#include "Effects/Feedback/BoardEffects.h"
#include "Engine/Objects/GameObject.h"

namespace GameplayTest {
namespace {

using Kelvaro::Core::Int2;

using GameManagerPlacement = SpawnedGameManagerFixture;

TEST_F(GameManagerPlacement, PlacingScoresOnePointPerCellAndEmptiesTheSlot)
{
    Select(*gm, "rect32", 1);
    gm->TryPlaceAt(2, 2);
    EXPECT_EQ(state->Score, 6);
    EXPECT_EQ(state->LifetimeScore, 6);
    EXPECT_EQ(state->Coins, 125);
    EXPECT_FALSE(state->Pieces[1]);
    EXPECT_EQ(state->SelectedIdx, -1);
    // rect32 is three cells wide and two high, so from (2, 2) its far corner is (4, 3).
    EXPECT_FALSE(gm->Grid()->IsEmpty(4, 3));
}

TEST_F(GameManagerPlacement, APieceThatDoesNotFitStaysSelected)
{
    Select(*gm, "bar3", 0);
    // From column 6 the bar would need column 8, and the board ends at 7.
    gm->TryPlaceAt(6, 0);
    EXPECT_EQ(state->SelectedIdx, 0);
    EXPECT_TRUE(state->Pieces[0]);
    EXPECT_EQ(state->Score, 0);
}

TEST_F(GameManagerPlacement, PlacementIsRefusedWithoutSelectionAfterGameOver)
{
    Select(*gm, "dot", 0);
    state->SelectedIdx = -1;
    gm->TryPlaceAt(0, 0);
    EXPECT_TRUE(gm->Grid()->IsEmpty(0, 0));

    // The selection is restored so that game over alone can be the reason for the refusal.
    state->SelectedIdx = 0;
    state->GameOver = true;
    gm->TryPlaceAt(0, 0);
    EXPECT_TRUE(gm->Grid()->IsEmpty(0, 0));
}

TEST_F(GameManagerPlacement, AfterGameOverReelTapsAndDragsSelectNothing)
{
    Select(*gm, "dot", 1);
    state->SelectedIdx = -1;
    state->GameOver = true;
    gm->OnReelTap(1);
    EXPECT_EQ(state->SelectedIdx, -1);
    gm->BeginDragFromReel(1);
    EXPECT_EQ(state->SelectedIdx, -1);
}

TEST_F(GameManagerPlacement, ReelTapSelectsAndASecondTapDeselects)
{
    Select(*gm, "dot", 2);
    state->SelectedIdx = -1;
    gm->OnReelTap(2);
    EXPECT_EQ(state->SelectedIdx, 2);
    gm->OnReelTap(2);
    EXPECT_EQ(state->SelectedIdx, -1);
    gm->OnReelTap(0);
    EXPECT_EQ(state->SelectedIdx, -1) << "an empty slot changes nothing";
    // Slots run from 0 to 2, so 3 is out of range and must be ignored.
    gm->OnReelTap(3);
    EXPECT_EQ(state->SelectedIdx, -1);
}

// Unlike a tap, a second drag from the same slot must not toggle the selection off, or the piece
// would be lost in mid-drag.
TEST_F(GameManagerPlacement, DragBeginAlwaysSelects)
{
    Select(*gm, "dot", 1);
    gm->BeginDragFromReel(1);
    gm->BeginDragFromReel(1);
    EXPECT_EQ(state->SelectedIdx, 1);
}

TEST_F(GameManagerPlacement, DangerLevelIsTheFilledFraction)
{
    Engine::Ref<Kelvaro::Effects::BoardEffects> effects =
        Engine::GameObject::Create("BoardEffects")->AddComponent<Kelvaro::Effects::BoardEffects>();
    // Fills columns 0 to 6 of rows 0 and 1, plus (0, 2). Column 7 stays empty, so no row is
    // complete and nothing clears. The dot at (7, 7) is the sixteenth cell: 16 / 64 = 0.25.
    for (int i = 0; i < 15; ++i) {
        FillCell(*gm, i % 7, i / 7);
    }
    Select(*gm, "dot");
    gm->TryPlaceAt(7, 7);
    EXPECT_FLOAT_EQ(effects->DangerLevel(), 0.25f);
}

} // namespace
} // namespace GameplayTest
