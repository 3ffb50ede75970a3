#pragma once

#include "Support/GameManagerFixture.h"

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/Base/Vector2.h"
#include "Gameplay/CellView.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"

#include <memory>
#include <string>
#include <vector>

namespace GameplayTest {

// The board part of the play screen on a 1080 x 1920 screen, with a game manager on the fixture's
// data, started by one frame. The canvas is drawn straight over the screen, so world points are screen
// points.
class PlayBoardLayoutFixture : public GameManagerFixture {
protected:
    void SetUp() override;

    void BuildScreen(std::shared_ptr<const Kelvaro::Core::GameData> data = MakeData());
    // Puts a piece of the shape into a tray slot, shows it on its reel and renders.
    void Deal(int slot, const std::string& shapeId);
    void FillSquare(int x, int y);

    Engine::Ref<Kelvaro::Gameplay::GridController> Grid() const { return gm->views.gridController; }
    Engine::Ref<Kelvaro::Gameplay::ReelRackController> Rack() const { return gm->views.reelRackController; }
    Engine::Ref<Kelvaro::Gameplay::ReelView> Reel(int index) const;
    // The block squares a reel's face shows now: neither hidden nor on their way out.
    std::vector<Engine::Ref<Engine::Transform>> FaceBlocks(int reel) const;
    Engine::Ref<Kelvaro::Gameplay::CellView> CellAt(int x, int y) const { return Grid()->GetCellAt(x, y); }
    static Engine::Vector2 ScreenPointOf(const Engine::Ref<Engine::Transform>& transform);
    Engine::Vector2 ScreenPointOfCell(int x, int y) const;
    Engine::Vector2 ScreenPointOfReel(int index) const;
    // The drag ghost on the canvas, or none.
    Engine::Ref<Engine::GameObject> Ghost() const;
    bool IsPlaced(int x, int y) const;

    Engine::Ref<Kelvaro::Gameplay::GameManager> gm;
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace GameplayTest
