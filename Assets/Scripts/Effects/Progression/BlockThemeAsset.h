#pragma once

#include "Core/BlockTheme.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvaro::Effects {

// Block theme assets read from their JSON resources, their sprites loaded by resource path. Loaded themes
// are cached by the resources like any asset.
class BlockThemeAsset {
public:
    static constexpr const char* Folder = "Themes";

    // Every theme of the folder and its subfolders in resource-path order; a file that does not parse is
    // left out (the parser logs why).
    static std::vector<std::shared_ptr<const Core::BlockTheme>> LoadAll(const std::string& folder = Folder);
};

} // namespace Kelvaro::Effects
