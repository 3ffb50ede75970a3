// Board fit tests and line clears on the shipped shapes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GameData.h"
#include "Core/GameDataParser.h"
#include "Core/Grid.h"
#include "Core/Piece.h"
#include "Core/ShapePool.h"

using namespace Kelvaro::Core;

namespace {

// Boards and trays are paired by index, so both sets need this many entries.
constexpr int BoardCount = 256;

// Parses the data on the first call and keeps it until the program ends, so the reference stays
// valid. If loading throws, the static stays unset and the next call tries again.
const GameData& ShippedData()
{
    static const std::shared_ptr<GameData> data = [] {
        std::ifstream file(std::string(KELVARO_RESOURCES_DIR) + "/GameData.json");
        auto parsed = GameDataParser::Parse(nlohmann::json::parse(file), "GameData.json");
        if (!parsed) {
            throw std::runtime_error("GameData.json did not load");
        }
        return parsed;
    }();
    return *data;
}

// Boards with exactly half of their squares filled, at random squares.
std::vector<BoardGrid> HalfFullBoards()
{
    // A fixed seed gives every run the same boards, so timings from different runs can be
    // compared.
    std::mt19937 random(2024);
    std::vector<BoardGrid> boards;
    for (int b = 0; b < BoardCount; ++b) {
        std::vector<Int2> squares;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                squares.push_back({x, y});
            }
        }
        // Shuffling all 64 squares and taking the first 32 gives distinct squares; drawing each at
        // random could repeat some and fill less than half.
        std::shuffle(squares.begin(), squares.end(), random);
        BoardGrid& board = boards.emplace_back(8);
        for (int i = 0; i < 32; ++i) {
            board.PlaceSingle(squares[i].x, squares[i].y, Cell{});
        }
    }
    return boards;
}

using Tray = std::array<PiecePtr, 3>;

// One pool serves all the trays, so their 768 pieces come from a single sequence of picks.
std::vector<Tray> RandomTrays()
{
    ShapePool pool(ShippedData().Shapes, 7);
    std::vector<Tray> trays(BoardCount);
    for (Tray& tray : trays) {
        for (PiecePtr& piece : tray) {
            piece = Piece::From(pool.PickAny());
        }
    }
    return trays;
}

// Every tray holds the same three pieces, so only the board changes from one iteration to the
// next.
std::vector<Tray> LargeTrays()
{
    const GameData& data = ShippedData();
    const Tray tray{Piece::From(data.GetShape("square3")), Piece::From(data.GetShape("bar5_h")),
                    Piece::From(data.GetShape("bar5_v"))};
    return std::vector<Tray>(BoardCount, tray);
}

// Times one CanFitAny call per iteration. Boards and trays are built before the loop and stay out
// of the timing.
void RunFitTest(benchmark::State& state, const std::vector<Tray>& trays)
{
    const std::vector<BoardGrid> boards = HalfFullBoards();
    std::size_t index = 0;
    int fits = 0;
    for (auto _ : state) {
        fits += boards[index].CanFitAny(trays[index]) ? 1 : 0;
        // Wraps from 255 to 0, so long runs go through the same pairs again.
        index = (index + 1) % BoardCount;
    }
    benchmark::DoNotOptimize(fits);
    // The share of calls that found room, to be read beside the time: 64 fits in 256 iterations
    // give 0.25.
    state.counters["fit_share"] = benchmark::Counter(static_cast<double>(fits) / static_cast<double>(state.iterations()));
}

void BM_CanFitAny_RandomTray(benchmark::State& state)
{
    RunFitTest(state, RandomTrays());
}
BENCHMARK(BM_CanFitAny_RandomTray);

// Pieces that seldom fit a half-full board: close to the full 64-origin scan for all three.
void BM_CanFitAny_LargeTray(benchmark::State& state)
{
    RunFitTest(state, LargeTrays());
}
BENCHMARK(BM_CanFitAny_LargeTray);

// One row and one column full: find the lines, clear their 15 squares, and fill them again for
// the next round.
void BM_ClearTwoLines(benchmark::State& state)
{
    BoardGrid board(8);
    const Cell cell{Engine::Color(1.0f, 0.5f, 0.0f), PowerType::None, Tier::Minor, "bar3_h"};
    // Row 3 and column 5 cross at (5, 3), so the 16 placements cover 15 squares.
    for (int i = 0; i < 8; ++i) {
        board.PlaceSingle(i, 3, cell);
        board.PlaceSingle(5, i, cell);
    }
    for (auto _ : state) {
        const auto [rows, columns] = board.FindFullLines();
        // Holds 16 entries with the crossing listed twice; ClearCells is given the duplicate as it
        // is.
        std::vector<Int2> clearSet;
        for (int y : rows) {
            for (int x = 0; x < board.Size; ++x) {
                clearSet.push_back({x, y});
            }
        }
        for (int x : columns) {
            for (int y = 0; y < board.Size; ++y) {
                clearSet.push_back({x, y});
            }
        }
        const std::vector<Int2> cleared = board.ClearCells(clearSet);
        benchmark::DoNotOptimize(cleared.data());
        // Restores both lines from what was reported cleared, so each iteration starts from the
        // same board. This refill is part of the measured time.
        for (const Int2& square : cleared) {
            board.PlaceSingle(square.x, square.y, cell);
        }
    }
}
BENCHMARK(BM_ClearTwoLines);

} // namespace

BENCHMARK_MAIN();
