#pragma once

#include "Engine/Render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Kelvaro::UI {

// Pictures the game draws itself (glyphs, block masks, panels), made once per build: tools/GameArt runs the
// drawing and writes each picture to "Generated/<name>" in the build's resources, and the game loads it from
// there. A picture without a file is drawn here, as before, so a partial resource folder still shows all art.
class BakedArt {
public:
    static constexpr const char* Folder = "Generated/";

    // The picture stored under name, or draw's picture when there is no such file.
    static std::shared_ptr<const Engine::Texture> Get(const std::string& name,
                                                      const std::function<std::shared_ptr<const Engine::Texture>()>& draw);
    // For the build tool: from now on every picture is drawn, never loaded, and kept in Drawn().
    static void DrawEverything();
    static const std::map<std::string, std::shared_ptr<const Engine::Texture>>& Drawn();
    // A name part for a measure, exact and without a dot (resource paths end at the first extension).
    static std::string NamePart(float value);
};

} // namespace Kelvaro::UI
