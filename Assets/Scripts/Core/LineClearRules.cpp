/*
 * Builds one outcome step by step, each helper adding to what the earlier ones left in it. The
 * squares of the full lines come first, then the power cells among them are counted, and only then
 * do blasts and zaps widen the set. That order matters: the scan must see the lines alone, and the
 * zaps must see what the blasts have already taken. Payment comes last and rests on the line,
 * rainbow and gold counts, so a wider set clears more squares without paying more.
 */
#include "Core/LineClearRules.h"

#include <algorithm>

#include "Core/PowerType.h"
#include "Core/TarvikScoring.h"

namespace Kelvaro::Core {

namespace {

bool Contains(const std::vector<Int2>& set, Int2 cell)
{
    return std::find(set.begin(), set.end(), cell) != set.end();
}

// Searching before appending keeps the squares in the order they were first added, which the
// outcome promises.
void AddOnce(std::vector<Int2>& set, Int2 cell)
{
    if (!Contains(set, cell)) {
        set.push_back(cell);
    }
}

// Rows come from the first list and columns from the second. The square where a full row and a
// full column cross is added once, so on a board of size 8 one of each gives 15 squares, and a
// power cell at the crossing counts once.
std::vector<Int2> LineCells(const BoardGrid& grid, const FullLines& lines)
{
    std::vector<Int2> cells;
    for (int y : lines.first) {
        for (int x = 0; x < grid.Size; ++x) {
            AddOnce(cells, {x, y});
        }
    }
    for (int x : lines.second) {
        for (int y = 0; y < grid.Size; ++y) {
            AddOnce(cells, {x, y});
        }
    }
    return cells;
}

// Counts the power cells of the full lines; returns the bombs' squares in the order met.
std::vector<Int2> ScanPowers(const BoardGrid& grid, LineClearOutcome& outcome)
{
    std::vector<Int2> bombs;
    for (const Int2& square : outcome.ClearSet) {
        const std::optional<Cell> cell = grid.Get(square.x, square.y);
        if (!cell) {
            continue;
        }
        switch (cell->Power) {
        case PowerType::Bomb: bombs.push_back(square); break;
        case PowerType::Gold: ++outcome.Golds; break;
        case PowerType::Rainbow: ++outcome.Rainbows; break;
        case PowerType::Zap: ++outcome.Zaps; break;
        case PowerType::None: break;
        }
    }
    // The bombs are gathered in a list of their own because the blasts are centred on them while
    // the clear set grows.
    outcome.Bombs = static_cast<int>(bombs.size());
    return bombs;
}

// Each bomb takes the filled squares of the 3 by 3 block around it, cut off at the board's edge,
// so one in a corner reaches four at most. The bomb list is fixed beforehand, so a bomb caught in
// a blast sets off nothing further.
void AddBombBlasts(const BoardGrid& grid, std::vector<Int2>& clearSet, const std::vector<Int2>& bombs)
{
    for (const Int2& bomb : bombs) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = bomb.x + dx;
                const int y = bomb.y + dy;
                if (grid.InBounds(x, y) && !grid.IsEmpty(x, y)) {
                    AddOnce(clearSet, {x, y});
                }
            }
        }
    }
}

// Rows other than the full ones that still hold a filled square not yet leaving.
std::vector<int> ZapCandidateRows(const BoardGrid& grid, const std::vector<Int2>& clearSet,
                                  const std::vector<int>& fullRows)
{
    std::vector<int> rows;
    for (int y = 0; y < grid.Size; ++y) {
        if (std::find(fullRows.begin(), fullRows.end(), y) != fullRows.end()) {
            continue;
        }
        for (int x = 0; x < grid.Size; ++x) {
            if (!grid.IsEmpty(x, y) && !Contains(clearSet, {x, y})) {
                rows.push_back(y);
                // One remaining square is enough; going on would list the row again and raise its
                // chance of being picked.
                break;
            }
        }
    }
    return rows;
}

void AddZappedRows(const BoardGrid& grid, std::vector<Int2>& clearSet, const std::vector<int>& fullRows, int zaps,
                   const LineClearRules::RowPick& pickRow)
{
    for (int zap = 0; zap < zaps; ++zap) {
        // The candidates are worked out afresh for each zap: the row just taken has nothing left
        // to clear and drops out, so two zaps never spend themselves on the same row.
        const std::vector<int> candidates = ZapCandidateRows(grid, clearSet, fullRows);
        if (candidates.empty()) {
            // With no row left the zap does nothing and pickRow is not called, so it never gets a
            // count of 0.
            continue;
        }
        // The pick is a position among the candidates, not a row number: with rows 1, 4 and 6
        // left, a pick of 1 takes row 4.
        const int row = candidates[static_cast<std::size_t>(pickRow(static_cast<int>(candidates.size())))];
        for (int x = 0; x < grid.Size; ++x) {
            if (!grid.IsEmpty(x, row)) {
                AddOnce(clearSet, {x, row});
            }
        }
    }
}

// Each product and the sum stop at the int range, so designer bets in the tens of millions cannot
// wrap around.
void PayLines(LineClearOutcome& outcome, const GameState& state, int goldBonusCoins)
{
    const int mult = state.PendingMult;
    // Any number of rainbows doubles the coins once, while each gold cell adds its own bonus
    // below.
    const int rainbowFactor = outcome.Rainbows >= 1 ? 2 : 1;
    outcome.LineScore = MultiplySaturated(TarvikScoring::ScoreForLineClears(outcome.Lines), mult);
    const int lineCoins = MultiplySaturated(
        MultiplySaturated(TarvikScoring::CoinsForLineClears(outcome.Lines, state.Bet), rainbowFactor), mult);
    // The gold bonus is added after the factors and is not scaled by them: 100 line coins with a
    // rainbow, a x3 multiplier and two golds worth 50 each come to 100 * 2 * 3 + 100 = 700.
    outcome.LineCoins = AddSaturated(lineCoins, MultiplySaturated(outcome.Golds, goldBonusCoins));
}

// Every clear that finds uses left spends one; the multiplier lapses to 1 with the last.
void SpendMultiplierUse(LineClearOutcome& outcome, const GameState& state)
{
    outcome.PendingMult = state.PendingMult;
    outcome.PendingMultUses = state.PendingMultUses;
    // With no uses left the multiplier is passed on as it stands.
    if (outcome.PendingMultUses <= 0) {
        return;
    }
    outcome.PendingMultUses -= 1;
    // A x3 multiplier with 2 uses leaves this clear as x3 with 1, and the next as x1 with 0.
    if (outcome.PendingMultUses <= 0) {
        outcome.PendingMult = 1;
    }
}

void FillJackpots(LineClearOutcome& outcome)
{
    // The LL factor makes the product 64 bits wide before it is narrowed. Two lines fill 24, 6 and
    // 2 units.
    outcome.MiniFill = SaturateToInt32(12LL * outcome.Lines);
    outcome.MinorFill = SaturateToInt32(3LL * outcome.Lines);
    outcome.MajorFill = outcome.Lines;
}

// The combo takes the multiplier as it was before this clear spent a use.
void PayCombo(LineClearOutcome& outcome, const GameState& state)
{
    // The state's count covers the clears before this one, so a count of 0 gives level 1 and no
    // combo.
    outcome.ChainLevel = AddSaturated(state.ChainsThisTray, 1);
    if (!outcome.PaysCombo()) {
        return;
    }
    outcome.ComboScore = MultiplySaturated(TarvikScoring::ScoreForCombo(outcome.ChainLevel), state.PendingMult);
    // Only the combo points take the multiplier; the coins depend on the level and the bet.
    outcome.ComboCoins = TarvikScoring::CoinsForCombo(outcome.ChainLevel, state.Bet);
}

} // namespace

LineClearOutcome LineClearRules::Resolve(const BoardGrid& grid, const FullLines& lines, const GameState& state,
                                         int goldBonusCoins, const RowPick& pickRow)
{
    LineClearOutcome outcome;
    // A full row and a full column count as two lines even though they share a square.
    outcome.Lines = static_cast<int>(lines.first.size() + lines.second.size());
    outcome.ClearSet = LineCells(grid, lines);
    const std::vector<Int2> bombs = ScanPowers(grid, outcome);
    AddBombBlasts(grid, outcome.ClearSet, bombs);
    AddZappedRows(grid, outcome.ClearSet, lines.first, outcome.Zaps, pickRow);
    PayLines(outcome, state, goldBonusCoins);
    // PayLines and PayCombo read the multiplier from the state, not from the outcome, so a clear
    // that spends the last use is still paid in full.
    SpendMultiplierUse(outcome, state);
    FillJackpots(outcome);
    PayCombo(outcome, state);
    return outcome;
}

} // namespace Kelvaro::Core
