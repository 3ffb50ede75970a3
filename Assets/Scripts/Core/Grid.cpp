/*
 * Keeps a square board as two parallel arrays, cells and filled flags, and answers fit and
 * full-line questions from the flags alone. A placement is tested with CanPlace and written with
 * Place; FindFullLines then only reports lines, and the caller passes the squares to empty to
 * ClearCells. The preview and the real line search share FindLines and differ in what they count
 * as filled. IsFilled, Fill and Empty do not check bounds, so a caller must do so first.
 */
#include "Core/Grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Kelvaro::Core {

// The flags start at 0, so the board is empty whatever the default cells hold.
BoardGrid::BoardGrid(int size)
    : Size(size), _cells(static_cast<std::size_t>(size) * size), _filled(static_cast<std::size_t>(size) * size, 0)
{
}

bool BoardGrid::InBounds(int x, int y) const
{
    return OnBoard(x, y);
}

// Origins plus offsets are summed in 64 bits so extreme coordinates cannot wrap onto the board.
bool BoardGrid::OnBoard(long long x, long long y) const
{
    return x >= 0 && x < Size && y >= 0 && y < Size;
}

std::size_t BoardGrid::IndexOf(int x, int y) const
{
    // On a board of 8, (2, 3) is 2 * 8 + 3 = 19. An unchecked (0, 8) would give 8, which is the
    // square (1, 0).
    return static_cast<std::size_t>(x) * Size + y;
}

bool BoardGrid::IsFilled(int x, int y) const
{
    return _filled[IndexOf(x, y)] != 0;
}

void BoardGrid::Fill(int x, int y, const Cell& cell)
{
    _cells[IndexOf(x, y)] = cell;
    _filled[IndexOf(x, y)] = 1;
}

void BoardGrid::Empty(int x, int y)
{
    // The old cell stays in its array; only the flag marks it as stale.
    _filled[IndexOf(x, y)] = 0;
}

std::optional<Cell> BoardGrid::Get(int x, int y) const
{
    if (!InBounds(x, y) || !IsFilled(x, y)) {
        return std::nullopt;
    }
    return _cells[IndexOf(x, y)];
}

bool BoardGrid::IsEmpty(int x, int y) const
{
    // False off the board too, so false does not prove that a cell is there.
    return InBounds(x, y) && !IsFilled(x, y);
}

bool BoardGrid::CanPlace(const PiecePtr& piece, int ox, int oy) const
{
    if (!piece) {
        return false;
    }
    for (const Int2& offset : piece->Cells) {
        const long long x = static_cast<long long>(ox) + offset.x;
        const long long y = static_cast<long long>(oy) + offset.y;
        if (!OnBoard(x, y) || IsFilled(static_cast<int>(x), static_cast<int>(y))) {
            return false;
        }
    }
    // A piece without cells also gets here, so it can be placed at any origin.
    return true;
}

bool BoardGrid::CanFitAnywhere(const PiecePtr& piece) const
{
    if (!piece) {
        return false;
    }
    // Origins past Size - width (or - height) put the piece's rightmost (lowest) cell off the board,
    // so the scan stops there; the first fitting origin is the same as over the whole board.
    const Int2 bounds = piece->Bounds();
    // Bounds of (3, 1) on a board of 8 try ox 0 to 5 and oy 0 to 7; bounds larger than the board
    // give no pass at all.
    for (int oy = 0; oy <= Size - bounds.y; ++oy) {
        for (int ox = 0; ox <= Size - bounds.x; ++ox) {
            if (CanPlace(piece, ox, oy)) {
                return true;
            }
        }
    }
    return false;
}

bool BoardGrid::CanFitAny(std::span<const PiecePtr> pieces) const
{
    for (const PiecePtr& piece : pieces) {
        // Null entries are skipped, so a list of nulls gives false, just like pieces that do not
        // fit.
        if (piece && CanFitAnywhere(piece)) {
            return true;
        }
    }
    return false;
}

template <typename TCounts>
FullLines BoardGrid::FindLines(const TCounts& countsAsFilled) const
{
    FullLines lines;
    // squareAt turns a position along the line into a square, so one test serves both rows and
    // columns.
    auto lineIsFull = [&](auto squareAt) {
        for (int i = 0; i < Size; ++i) {
            const Int2 square = squareAt(i);
            if (!countsAsFilled(square.x, square.y)) {
                return false;
            }
        }
        return true;
    };
    for (int y = 0; y < Size; ++y) {
        if (lineIsFull([y](int x) { return Int2{x, y}; })) {
            lines.first.push_back(y);
        }
    }
    for (int x = 0; x < Size; ++x) {
        if (lineIsFull([x](int y) { return Int2{x, y}; })) {
            lines.second.push_back(x);
        }
    }
    return lines;
}

FullLines BoardGrid::PreviewFullLinesAfterPlace(const PiecePtr& piece, int ox, int oy) const
{
    // An empty result means either that the piece cannot go here or that it completes nothing.
    if (!CanPlace(piece, ox, oy)) {
        return {};
    }
    // CanPlace proved every covered square is on the board, so a board-sized mask holds them.
    std::vector<bool> covered(_cells.size(), false);
    for (const Int2& offset : piece->Cells) {
        covered[IndexOf(ox + offset.x, oy + offset.y)] = true;
    }
    // Lines that were full before the placement are reported as well.
    return FindLines([&](int x, int y) { return IsFilled(x, y) || covered[IndexOf(x, y)]; });
}

FullLines BoardGrid::FindFullLines() const
{
    return FindLines([this](int x, int y) { return IsFilled(x, y); });
}

int BoardGrid::CountFilledInRow(int y) const
{
    if (y < 0 || y >= Size) {
        return 0;
    }
    int filled = 0;
    for (int x = 0; x < Size; ++x) {
        filled += IsFilled(x, y) ? 1 : 0;
    }
    return filled;
}

void BoardGrid::Place(const Piece& piece, int ox, int oy)
{
    // Only bounds are checked below, so a filled square would be overwritten without an error.
    const Cell value = Cell::From(piece);
    for (const Int2& offset : piece.Cells) {
        const long long x = static_cast<long long>(ox) + offset.x;
        const long long y = static_cast<long long>(oy) + offset.y;
        if (!OnBoard(x, y)) {
            throw std::out_of_range("BoardGrid::Place: square (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") is off the board");
        }
        Fill(static_cast<int>(x), static_cast<int>(y), value);
    }
}

void BoardGrid::PlaceSingle(int x, int y, const Cell& cell)
{
    if (InBounds(x, y)) {
        Fill(x, y, cell);
    }
}

std::vector<Int2> BoardGrid::ClearCells(std::span<const Int2> coords)
{
    std::vector<Int2> emptied;
    for (const Int2& square : coords) {
        // The flag drops at once, so a square listed twice, as where a row and a column cross, is
        // returned once.
        if (InBounds(square.x, square.y) && IsFilled(square.x, square.y)) {
            Empty(square.x, square.y);
            emptied.push_back(square);
        }
    }
    return emptied;
}

void BoardGrid::Clear()
{
    std::fill(_filled.begin(), _filled.end(), 0);
}

} // namespace Kelvaro::Core
