/*
 * Builds the play screen around a game manager and gives tests short ways to change the board and
 * tray and to find things on the screen. BuildScreen has to run before the other helpers, since it
 * fills in the manager and canvas they use. Deal repaints after its change, while FillSquare
 * touches the model alone and leaves RenderAll to the caller.
 */
#include "PlayBoardLayoutFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Screen.h"
#include "Scenes/Play/PlayBoardLayout.h"

namespace GameplayTest {

using namespace Kelvaro;

void PlayBoardLayoutFixture::SetUp()
{
    GameManagerFixture::SetUp();
    // A fixed size keeps the cell and reel positions the same on every machine.
    Engine::Screen::SetSize(1080, 1920);
}

void PlayBoardLayoutFixture::BuildScreen(std::shared_ptr<const Core::GameData> data)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("GameManager");
    // Kept inactive while the data and the view references are filled in, so the manager doesn't
    // wake before they are set.
    object->SetActive(false);
    gm = object->AddComponent<Gameplay::GameManager>();
    gm->gameData = std::move(data);
    canvas = Scenes::PlayBoardLayout::Build(gm).canvas;
    object->SetActive(true);
    Frames(1);
}

void PlayBoardLayoutFixture::Deal(int slot, const std::string& shapeId)
{
    gm->State()->Pieces[static_cast<std::size_t>(slot)] = Core::Piece::From(gm->Data()->GetShape(shapeId));
    // The face is set along with the piece, so that reel and tray show the same shape.
    gm->State()->ReelFaces[static_cast<std::size_t>(slot)] = shapeId;
    gm->RenderAll();
}

void PlayBoardLayoutFixture::FillSquare(int x, int y)
{
    Core::Cell cell;
    cell.Color = Engine::Color(0.9f, 0.2f, 0.2f);
    cell.ShapeId = "dot";
    gm->Grid()->PlaceSingle(x, y, cell);
}

Engine::Ref<Gameplay::ReelView> PlayBoardLayoutFixture::Reel(int index) const
{
    return Rack()->reels[static_cast<std::size_t>(index)];
}

std::vector<Engine::Ref<Engine::Transform>> PlayBoardLayoutFixture::FaceBlocks(int reel) const
{
    const Engine::Ref<Engine::RectTransform>& container = Reel(reel)->shapeContainer;
    std::vector<Engine::Ref<Engine::Transform>> blocks;
    for (int i = 0; i < container->ChildCount(); ++i) {
        Engine::Ref<Engine::Transform> child = container->GetChild(i);
        // Destroyed children stay in the list until the engine removes them, and hidden ones may
        // stay too; neither is part of the visible face.
        if (child->GetGameObject()->ActiveSelf() && !child->GetGameObject()->IsPendingDestroy()) {
            blocks.push_back(child);
        }
    }
    return blocks;
}

Engine::Vector2 PlayBoardLayoutFixture::ScreenPointOf(const Engine::Ref<Engine::Transform>& transform)
{
    return transform->Position().XY();
}

Engine::Vector2 PlayBoardLayoutFixture::ScreenPointOfCell(int x, int y) const
{
    return ScreenPointOf(CellAt(x, y)->GetTransform());
}

Engine::Vector2 PlayBoardLayoutFixture::ScreenPointOfReel(int index) const
{
    return ScreenPointOf(Reel(index)->GetTransform());
}

Engine::Ref<Engine::GameObject> PlayBoardLayoutFixture::Ghost() const
{
    Engine::Ref<Engine::Transform> ghost = canvas->GetTransform()->Find(Gameplay::ReelView::GhostName);
    // A ghost already marked for destruction counts as gone, and the caller gets an empty
    // reference.
    return ghost && !ghost->GetGameObject()->IsPendingDestroy() ? ghost->GetGameObject() : Engine::Ref<Engine::GameObject>();
}

bool PlayBoardLayoutFixture::IsPlaced(int x, int y) const
{
    return !gm->Grid()->IsEmpty(x, y);
}

} // namespace GameplayTest
