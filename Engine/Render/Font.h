#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A typeface family: one file for the regular and one for the bold weight, followed by fallback files for
// characters the family lacks (symbols such as a star or a slot machine).
class Font {
public:
    Font(std::string name, std::vector<std::string> regularFiles, std::vector<std::string> boldFiles);

    // The engine's default UI font: DejaVu Sans with Symbola for the symbols it lacks.
    static std::shared_ptr<const Font> Default();

    const std::string& Name() const { return _name; }
    // The faces to try, in order, for a character.
    const std::vector<std::string>& Files(bool bold) const { return bold ? _boldFiles : _regularFiles; }

private:
    std::string _name;
    std::vector<std::string> _regularFiles;
    std::vector<std::string> _boldFiles;
};

} // namespace Engine
