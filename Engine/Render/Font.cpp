#include "Engine/Render/Font.h"

#include <array>
#include <filesystem>

namespace Engine {

namespace {

constexpr std::array FontFolders = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/truetype/ancient-scripts/",
    "/usr/share/fonts/truetype/",
};

// The first folder that holds the file, or the bare name (which then fails to open with a clear message).
std::string Locate(const std::string& fileName)
{
    for (const char* folder : FontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        if (std::filesystem::exists(candidate)) {
            return candidate.string();
        }
    }
    return fileName;
}

} // namespace

Font::Font(std::string name, std::vector<std::string> regularFiles, std::vector<std::string> boldFiles)
    : _name(std::move(name)), _regularFiles(std::move(regularFiles)), _boldFiles(std::move(boldFiles))
{
}

std::shared_ptr<const Font> Font::Default()
{
    static const std::shared_ptr<const Font> font = std::make_shared<const Font>(
        "DejaVu Sans", std::vector<std::string>{Locate("DejaVuSans.ttf"), Locate("Symbola_hint.ttf")},
        std::vector<std::string>{Locate("DejaVuSans-Bold.ttf"), Locate("Symbola_hint.ttf")});
    return font;
}

} // namespace Engine
