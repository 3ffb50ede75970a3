/*
 * Reads in binary mode through unformatted stream iterators, so whitespace, line endings and zero
 * bytes arrive unchanged.
 */
#include "Support/WholeFile.h"

#include <fstream>
#include <iterator>

namespace EngineTest {

std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace EngineTest
