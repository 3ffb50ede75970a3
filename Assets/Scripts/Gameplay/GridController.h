#pragma once

#include "Core/Int2.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Prefab.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

#include <array>
#include <span>
#include <vector>

namespace Engine {
class Camera;
}

namespace Kelvaro::Gameplay {

class CellView;
class GameManager;

// The board view: one cell view per square, previews, hit tests and the place and clear animations.
class GridController : public Engine::Component {
public:
    // --- Set in the scene ---
    // Every cell view is made under it; its grid layout places them.
    Engine::Ref<Engine::RectTransform> gridRoot;
    // The cell template; it carries a CellView and a UI image.
    Engine::Prefab cellPrefab;

    // Empty-square tint by level, repeating every eight levels.
    static constexpr std::array<Engine::Color, 8> LevelTintPalette{{
        {0.22f, 0.18f, 0.42f, 1.0f},
        {0.16f, 0.22f, 0.46f, 1.0f},
        {0.16f, 0.36f, 0.40f, 1.0f},
        {0.18f, 0.36f, 0.22f, 1.0f},
        {0.42f, 0.30f, 0.14f, 1.0f},
        {0.42f, 0.22f, 0.14f, 1.0f},
        {0.40f, 0.18f, 0.32f, 1.0f},
        {0.30f, 0.22f, 0.42f, 1.0f},
    }};
    // Scaled seconds between the starts of two flashes of a clear wave.
    static constexpr float WaveStepSeconds = 0.008f;

    void Init(Engine::Ref<GameManager> gm);
    void SetLevelTint(int level);
    void RenderState();
    void PreviewAt(int x, int y);
    void ClearAllPreviews();
    Engine::Ref<CellView> FindCellAtScreenPos(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera) const;
    Engine::Ref<CellView> GetCellAt(int x, int y) const;
    // The origin of a piece of these bounds drawn centred on the point: each of its cells lands on the
    // square nearest to where it is drawn, so a piece of even size lands on the squares it is drawn
    // over and a point in the gap between squares counts for the nearest one. False off the board.
    bool TryGetLandingOrigin(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera, Core::Int2 bounds,
                             Core::Int2& origin) const;
    bool TryGetSnappedGhostPos(int originX, int originY, Core::Int2 bounds, Engine::Vector3& worldPos) const;
    bool TryGetCellWorldPos(int x, int y, Engine::Vector3& pos) const;
    void AnimatePlacedCells(std::span<const Core::Int2> cells);
    void AnimateClearedCells(std::span<const Core::Int2> cells);

private:
    void BuildCells();
    void HandleCellClick(int x, int y);
    void HandleCellHover(int x, int y);
    void HandleCellLeave(int x, int y);
    void ClearPreview();
    void PreviewLines(const std::vector<int>& rows, const std::vector<int>& cols, const std::vector<Core::Int2>& pieceSquares);
    void PulseUnlessPiece(int x, int y, const std::vector<Core::Int2>& pieceSquares);
    Engine::Routine WaveClearCo(std::vector<Core::Int2> cells);
    // The board's size, or 8 without a game manager or board.
    int CurrentSize() const;
    bool InRange(int x, int y) const;
    // The view at [x, y]; none outside the table.
    Engine::Ref<CellView> ViewAt(int x, int y) const;
    bool HasTable() const { return _tableSize > 0; }
    // There are cell views and a board to show on them.
    bool ShowsBoard() const;
    // Calls visit(grid, x, y, view) for every live cell view over the board; only when ShowsBoard().
    template <typename Visit>
    void ForEachBoardView(Visit visit) const;

    Engine::Ref<GameManager> _gm;
    // Cell views indexed [x, y], column-major: x * _tableSize + y.
    std::vector<Engine::Ref<CellView>> _views;
    int _tableSize = 0;
};

} // namespace Kelvaro::Gameplay
