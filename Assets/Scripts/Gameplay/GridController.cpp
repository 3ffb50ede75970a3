/*
 * Shows the board as a table of cell views and turns screen points into board squares. Init builds
 * the table from the manager's grid; until that succeeds the table size stays 0, and lookups,
 * repaints and animations find nothing to work on. Clicks go on to the manager, while hovering,
 * from a cell or through PreviewAt, draws the placement preview here. Piece and line state is read
 * from the manager on each call, so only the views and the size they were built for are kept.
 */
#include "Gameplay/GridController.h"

#include "Core/Grid.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/Routines/WaitForSeconds.h"
#include "Gameplay/CellView.h"
#include "Gameplay/GameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvaro::Gameplay {

namespace {

constexpr int FallbackSize = 8;
// In squares: keeps a point on a square's centre from landing by a rounding error.
constexpr float TieMargin = 1e-3f;

std::string ColorText(const Engine::Color& color)
{
    return Engine::TextFormat::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", color.r, color.g, color.b, color.a);
}

// The first of `size` squares drawn centred on `point`, along one axis whose square 0 has its centre
// at `first` and square `count - 1` at `last`. A tie (an even size centred right on a square's
// centre) goes to the lower square.
int LandingSquare(float point, float first, float last, int count, int size)
{
    // The point as a count of squares from the first centre. The span keeps its sign, so centres
    // that run down the screen work as well as centres that run up. A single square, or two
    // centres at the same spot, would divide by zero and counts as 0.
    const float squares = count < 2 || last == first ? 0.0f : (point - first) * static_cast<float>(count - 1) / (last - first);
    // With centres 100 apart from 100 to 800 and a size of 2, point 350 is 2.5 squares in:
    // ceil(2.5 - 1 - 0.001) is 2, so squares 2 and 3. Point 300 is a tie: ceil(2 - 1 - 0.001) is
    // 1, so squares 1 and 2. The result is not clamped: a size of 3 centred on square 0 gives -1.
    return static_cast<int>(std::ceil(squares - static_cast<float>(size) / 2.0f - TieMargin));
}

bool Contains(const std::vector<Core::Int2>& squares, Core::Int2 square)
{
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

} // namespace

void GridController::Init(Engine::Ref<GameManager> gm)
{
    _gm = std::move(gm);
    BuildCells();
}

void GridController::BuildCells()
{
    // Both early exits come before anything is changed, so a failed call leaves the earlier table,
    // or none, in place.
    if (!_gm || !_gm->Grid()) {
        Engine::Log::Error("[GridController] Init called before GameManager ready.");
        return;
    }
    if (!gridRoot || !cellPrefab) {
        Engine::Log::Error("[GridController] Scene refs not assigned.");
        return;
    }
    // Runs from the last child down, so the indexes still to visit hold even if a child leaves the
    // list at once.
    for (int i = gridRoot->ChildCount() - 1; i >= 0; --i) {
        if (Engine::Ref<Engine::Transform> child = gridRoot->GetChild(i)) {
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
    const int size = _gm->Grid()->Size;
    _views.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), {});
    _tableSize = size;
    Engine::Ref<GridController> self = this;
    // Wraps a member handler as a callback for the cells. The reference is tested when the
    // callback runs, not when it is made, because a cell keeps its callbacks for later.
    const auto bind = [self](void (GridController::*handler)(int, int)) {
        return [self, handler](int x, int y) {
            if (self) {
                (self.Get()->*handler)(x, y);
            }
        };
    };
    // Rows are the outer loop because the layout under gridRoot places the children, while the
    // table is stored by column. On a board of 8, the cell at x 2, y 3 is made after 26 others but
    // stored at 2 * 8 + 3 = 19.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Engine::Ref<Engine::GameObject> copy = cellPrefab.Instantiate(gridRoot);
            copy->SetName(Engine::TextFormat::Format("Cell_{0}_{1}", x, y));
            Engine::Ref<CellView> view = copy->GetComponent<CellView>();
            if (!view) {
                view = copy->AddComponent<CellView>();
            }
            view->Init(x, y, bind(&GridController::HandleCellClick), bind(&GridController::HandleCellHover),
                       bind(&GridController::HandleCellLeave));
            _views[static_cast<std::size_t>(x * size + y)] = view;
        }
    }
}

bool GridController::ShowsBoard() const
{
    return HasTable() && _gm && _gm->Grid();
}

template <typename Visit>
void GridController::ForEachBoardView(Visit visit) const
{
    // Dereferences the manager and grid unchecked, hence the ShowsBoard() rule. The loop follows
    // the grid's size and ViewAt the table's, so squares without a view are skipped.
    const Core::BoardGrid& grid = *_gm->Grid();
    for (int y = 0; y < grid.Size; ++y) {
        for (int x = 0; x < grid.Size; ++x) {
            if (Engine::Ref<CellView> view = ViewAt(x, y)) {
                visit(grid, x, y, view);
            }
        }
    }
}

void GridController::SetLevelTint(int level)
{
    const int shownLevel = std::max(level, 1);
    // Levels below 1 count as 1. Level 8 gives index 7 and level 9 wraps round to index 0.
    const int index = (shownLevel - 1) % static_cast<int>(LevelTintPalette.size());
    const Engine::Color tint = LevelTintPalette[static_cast<std::size_t>(index)];
    // The tint belongs to the CellView class, not to one view, so it is set even when there is no
    // board to repaint yet.
    CellView::SetEmptyColor(tint);
    if (!ShowsBoard()) {
        return;
    }
    ForEachBoardView([](const Core::BoardGrid& grid, int x, int y, const Engine::Ref<CellView>& view) {
        // Filled squares are left alone; only the empty ones show the tint.
        if (grid.IsEmpty(x, y)) {
            view->SetCell(std::nullopt);
        }
    });
    Engine::Log::Info(Engine::TextFormat::Format("[GridController] SetLevelTint level={0} idx={1} emptyTint={2}",
                                                 shownLevel, index, ColorText(tint)));
}

void GridController::RenderState()
{
    if (!ShowsBoard()) {
        return;
    }
    ForEachBoardView([](const Core::BoardGrid& grid, int x, int y, const Engine::Ref<CellView>& view) {
        view->SetCell(grid.Get(x, y));
    });
}

void GridController::HandleCellClick(int x, int y)
{
    if (_gm) {
        _gm->TryPlaceAt(x, y);
    }
}

void GridController::PreviewAt(int x, int y)
{
    HandleCellHover(x, y);
}

void GridController::HandleCellHover(int x, int y)
{
    if (!_gm || !_gm->State() || !_gm->Grid()) {
        return;
    }
    const Core::GameState& state = *_gm->State();
    if (state.SelectedIdx < 0 || state.SelectedIdx >= static_cast<int>(state.Pieces.size())) {
        return;
    }
    const Core::PiecePtr& piece = state.Pieces[static_cast<std::size_t>(state.SelectedIdx)];
    if (!piece) {
        return;
    }
    // Cleared only once there is a piece to show: the exits above leave the current preview as it
    // is. Without this the marks of the last hovered square would stay beside the new ones.
    ClearPreview();
    const Core::BoardGrid& grid = *_gm->Grid();
    const bool ok = grid.CanPlace(piece, x, y);
    std::vector<Core::Int2> pieceSquares;
    for (const Core::Int2& offset : piece->Cells) {
        const Core::Int2 square{x + offset.x, y + offset.y};
        // Squares off the board are listed too, though only those on it are marked. All of them
        // get the same mark, since the piece fits as a whole or not at all.
        pieceSquares.push_back(square);
        if (square.x >= 0 && square.x < grid.Size && square.y >= 0 && square.y < grid.Size) {
            if (Engine::Ref<CellView> view = ViewAt(square.x, square.y)) {
                view->SetPreview(ok);
            }
        }
    }
    if (!ok) {
        return;
    }
    // Asks which lines would become full; the piece is not put on the grid for this.
    const Core::FullLines lines = grid.PreviewFullLinesAfterPlace(piece, x, y);
    PreviewLines(lines.first, lines.second, pieceSquares);
}

// Pulses every square of the completed lines except the piece's own.
void GridController::PreviewLines(const std::vector<int>& rows, const std::vector<int>& cols,
                                  const std::vector<Core::Int2>& pieceSquares)
{
    const int size = _gm->Grid()->Size;
    for (int row : rows) {
        for (int i = 0; i < size; ++i) {
            PulseUnlessPiece(i, row, pieceSquares);
        }
    }
    for (int col : cols) {
        for (int j = 0; j < size; ++j) {
            PulseUnlessPiece(col, j, pieceSquares);
        }
    }
}

void GridController::PulseUnlessPiece(int x, int y, const std::vector<Core::Int2>& pieceSquares)
{
    // The piece's squares already carry the placement mark from HandleCellHover, which the pulse
    // would otherwise follow on the same view.
    if (Contains(pieceSquares, {x, y})) {
        return;
    }
    if (Engine::Ref<CellView> view = ViewAt(x, y)) {
        view->SetClearPreview();
    }
}

void GridController::HandleCellLeave(int, int)
{
    ClearPreview();
}

void GridController::ClearAllPreviews()
{
    ClearPreview();
}

void GridController::ClearPreview()
{
    for (const Engine::Ref<CellView>& view : _views) {
        if (view) {
            view->ClearPreview();
        }
    }
}

Engine::Ref<CellView> GridController::FindCellAtScreenPos(Engine::Vector2 screenPos,
                                                          const Engine::Ref<Engine::Camera>& uiCamera) const
{
    if (!HasTable()) {
        return {};
    }
    const int size = CurrentSize();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Engine::Ref<CellView> view = ViewAt(x, y);
            if (!view) {
                continue;
            }
            Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(view->GetTransform());
            // Tests the cells' own rectangles, so a point in the gap between two cells finds none,
            // unlike TryGetLandingOrigin.
            if (rect && Engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPos, uiCamera)) {
                return view;
            }
        }
    }
    return {};
}

Engine::Ref<CellView> GridController::GetCellAt(int x, int y) const
{
    if (!HasTable() || !InRange(x, y)) {
        return {};
    }
    return ViewAt(x, y);
}

bool GridController::TryGetLandingOrigin(Engine::Vector2 screenPos, const Engine::Ref<Engine::Camera>& uiCamera,
                                         Core::Int2 bounds, Core::Int2& origin) const
{
    // Every failure returns before `origin` is written. EndDragAtScreenPoint depends on this: it
    // passes in the last remembered origin and uses it when this fails.
    if (!HasTable() || !gridRoot ||
        !Engine::RectTransformUtility::RectangleContainsScreenPoint(gridRoot, screenPos, uiCamera)) {
        return false;
    }
    const Engine::Ref<CellView> first = ViewAt(0, 0);
    const Engine::Ref<CellView> last = ViewAt(_tableSize - 1, _tableSize - 1);
    if (!first || !last) {
        return false;
    }
    // The centres of two opposite corner cells are enough, because the squares between them are
    // evenly spaced. They are measured in screen space, like the pointer.
    const Engine::Vector2 start = Engine::RectTransformUtility::WorldToScreenPoint(uiCamera, first->GetTransform()->Position());
    const Engine::Vector2 end = Engine::RectTransformUtility::WorldToScreenPoint(uiCamera, last->GetTransform()->Position());
    origin = {LandingSquare(screenPos.x, start.x, end.x, _tableSize, bounds.x),
              LandingSquare(screenPos.y, start.y, end.y, _tableSize, bounds.y)};
    return true;
}

bool GridController::TryGetSnappedGhostPos(int originX, int originY, Core::Int2 bounds, Engine::Vector3& worldPos) const
{
    worldPos = Engine::Vector3::Zero();
    const int last = CurrentSize() - 1;
    // std::clamp needs an upper bound no lower than the lower one, so a size of 0, where `last` is
    // -1, is raised to 0. GetCellAt then refuses the square.
    const auto clamp = [last](int v) { return std::clamp(v, 0, std::max(last, 0)); };
    Engine::Ref<CellView> origin = GetCellAt(clamp(originX), clamp(originY));
    // The opposite corner of the piece's bounds. Origin (2, 3) with bounds 2 by 3 gives (3, 5),
    // and the midpoint of the two cells is the centre of the piece. Near an edge both corners are
    // clamped, so the ghost stays over the board.
    Engine::Ref<CellView> far = GetCellAt(clamp(originX + bounds.x - 1), clamp(originY + bounds.y - 1));
    if (!origin || !far) {
        return false;
    }
    worldPos = (origin->GetTransform()->Position() + far->GetTransform()->Position()) * 0.5f;
    return true;
}

bool GridController::TryGetCellWorldPos(int x, int y, Engine::Vector3& pos) const
{
    pos = Engine::Vector3::Zero();
    Engine::Ref<CellView> view = GetCellAt(x, y);
    if (!view) {
        return false;
    }
    pos = view->GetTransform()->Position();
    return true;
}

void GridController::AnimatePlacedCells(std::span<const Core::Int2> cells)
{
    if (!HasTable()) {
        return;
    }
    for (const Core::Int2& cell : cells) {
        if (!InRange(cell.x, cell.y)) {
            continue;
        }
        if (Engine::Ref<CellView> view = ViewAt(cell.x, cell.y)) {
            view->PlayPlaceBounce();
        }
    }
}

void GridController::AnimateClearedCells(std::span<const Core::Int2> cells)
{
    if (!HasTable()) {
        return;
    }
    std::vector<Core::Int2> wave;
    for (const Core::Int2& cell : cells) {
        if (!InRange(cell.x, cell.y)) {
            continue;
        }
        if (Engine::Ref<CellView> view = ViewAt(cell.x, cell.y)) {
            // All the views are frozen now, before the wave starts, because the caller empties
            // these squares on the grid right after this call, while the flashes are still to
            // come.
            view->FreezeForClear();
        }
        wave.push_back(cell);
    }
    // Orders by diagonal, so the wave spreads from square (0, 0). Squares with the same sum, such
    // as (0, 3) and (1, 2), come in no fixed order.
    std::sort(wave.begin(), wave.end(), [](Core::Int2 a, Core::Int2 b) { return a.x + a.y < b.x + b.y; });
    // The routine owns its list: the caller's span may be gone by the time a wait ends.
    StartRoutine(WaveClearCo(std::move(wave)));
}

Engine::Routine GridController::WaveClearCo(std::vector<Core::Int2> cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Looked up again at every step, since the table may have been rebuilt during a wait.
        if (Engine::Ref<CellView> view = ViewAt(cells[i].x, cells[i].y)) {
            view->PlayClearFlash();
        }
        // No wait follows the last flash: 8 cells take 7 waits, 0.056 seconds.
        if (i + 1 < cells.size()) {
            co_await Engine::WaitForSeconds(WaveStepSeconds);
        }
    }
}

int GridController::CurrentSize() const
{
    return _gm && _gm->Grid() ? _gm->Grid()->Size : FallbackSize;
}

bool GridController::InRange(int x, int y) const
{
    const int size = CurrentSize();
    return x >= 0 && x < size && y >= 0 && y < size;
}

Engine::Ref<CellView> GridController::ViewAt(int x, int y) const
{
    // Checked against the size the table was built with, as the index below is; the grid's current
    // size may differ.
    if (x < 0 || x >= _tableSize || y < 0 || y >= _tableSize) {
        return {};
    }
    return _views[static_cast<std::size_t>(x * _tableSize + y)];
}

} // namespace Kelvaro::Gameplay
