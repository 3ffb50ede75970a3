// The game-data loader on any text: it must never crash, and data it accepts must build a board and a
// shape pool and deal from them without overflow (the sanitizers watch).
#include "Core/GameDataParser.h"
#include "Core/Grid.h"
#include "Core/Piece.h"
#include "Core/ShapePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/JsonDocument.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto document = Engine::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) {
        return 0;
    }
    const auto gameData = Kelvaro::Core::GameDataParser::Parse(*document, "GameData.json");
    if (!gameData) {
        return 0;
    }
    gameData->BuildLookups();
    Kelvaro::Core::BoardGrid grid(gameData->GridSize);
    Kelvaro::Core::ShapePool pool(gameData->Shapes, 1);
    std::array<Kelvaro::Core::PiecePtr, 3> tray;
    for (Kelvaro::Core::PiecePtr& piece : tray) {
        const Kelvaro::Core::ShapePtr shape = pool.PickAny();
        piece = shape ? Kelvaro::Core::Piece::From(shape) : nullptr;
        if (piece && grid.CanFitAnywhere(piece)) {
            grid.CanPlace(piece, 0, 0);
        }
    }
    grid.CanFitAny(tray);
    return 0;
}
