#include "Gameplay/GridController.h"

#include "Gameplay/CellView.h"
#include "Gameplay/GameManager.h"

#include <utility>

namespace Kelvaro::Gameplay {

// The cell views, previews and animations are built with the board view itself; until then the
// board view holds no cells, so every query finds none.
void GridController::Init(Engine::Ref<GameManager> gm)
{
    _gm = std::move(gm);
}

void GridController::SetLevelTint(int) {}

void GridController::RenderState() {}

void GridController::PreviewAt(int, int) {}

void GridController::ClearAllPreviews() {}

Engine::Ref<CellView> GridController::FindCellAtScreenPos(Engine::Vector2, const Engine::Ref<Engine::Camera>&) const
{
    return {};
}

bool GridController::TryGetSnappedGhostPos(int, int, Core::Int2, Engine::Vector3& worldPos) const
{
    worldPos = Engine::Vector3::Zero();
    return false;
}

bool GridController::TryGetCellWorldPos(int, int, Engine::Vector3& pos) const
{
    pos = Engine::Vector3::Zero();
    return false;
}

void GridController::AnimatePlacedCells(std::span<const Core::Int2>) {}

void GridController::AnimateClearedCells(std::span<const Core::Int2>) {}

} // namespace Kelvaro::Gameplay
