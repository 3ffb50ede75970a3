#pragma once

#include "Core/Int2.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <span>

namespace Engine {
class Camera;
}

namespace Kelvaro::Gameplay {

class CellView;
class GameManager;

// The board view: one cell view per square, previews, hit tests and the place and clear animations.
class GridController : public Engine::Component {
public:
    void Init(Engine::Ref<GameManager> gm);
    void SetLevelTint(int level);
    void RenderState();
    void PreviewAt(int x, int y);
    void ClearAllPreviews();
    Engine::Ref<CellView> FindCellAtScreenPos(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera) const;
    bool TryGetSnappedGhostPos(int originX, int originY, Core::Int2 bounds, Engine::Vector3& worldPos) const;
    bool TryGetCellWorldPos(int x, int y, Engine::Vector3& pos) const;
    void AnimatePlacedCells(std::span<const Core::Int2> cells);
    void AnimateClearedCells(std::span<const Core::Int2> cells);

private:
    Engine::Ref<GameManager> _gm;
};

} // namespace Kelvaro::Gameplay
