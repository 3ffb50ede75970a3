#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "Core/Int2.h"
#include "Core/Piece.h"

namespace Kelvaro::Core {

// Full rows (y) first, then full columns (x).
using FullLines = std::pair<std::vector<int>, std::vector<int>>;

// The square board: one optional cell per square, indexed [x, y], column first.
class BoardGrid {
public:
    explicit BoardGrid(int size);

    const int Size;

    bool InBounds(int x, int y) const;
    std::optional<Cell> Get(int x, int y) const;
    bool IsEmpty(int x, int y) const;
    bool CanPlace(const PiecePtr& piece, int ox, int oy) const;
    bool CanFitAnywhere(const PiecePtr& piece) const;
    bool CanFitAny(std::span<const PiecePtr> pieces) const;
    FullLines PreviewFullLinesAfterPlace(const PiecePtr& piece, int ox, int oy) const;
    FullLines FindFullLines() const;
    int CountFilledInRow(int y) const;

    // The caller tests with CanPlace first; an offset off the board throws std::out_of_range and
    // leaves the squares of the earlier offsets written.
    void Place(const Piece& piece, int ox, int oy);
    void PlaceSingle(int x, int y, const Cell& cell);
    // Returns, in input order, exactly the squares this call emptied.
    std::vector<Int2> ClearCells(std::span<const Int2> coords);
    void Clear();

private:
    // A square's cell counts only while its filled flag is set; the flags sit apart from the cells so
    // that fit tests scan a few dense bytes.
    std::vector<Cell> _cells;
    std::vector<std::uint8_t> _filled;

    bool OnBoard(long long x, long long y) const;
    bool IsFilled(int x, int y) const;
    void Fill(int x, int y, const Cell& cell);
    void Empty(int x, int y);
    std::size_t IndexOf(int x, int y) const;
    template <typename TCounts>
    FullLines FindLines(const TCounts& countsAsFilled) const;
};

} // namespace Kelvaro::Core
