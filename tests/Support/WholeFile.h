#pragma once

#include <filesystem>
#include <string>

namespace EngineTest {

// The file's bytes as text; empty when it cannot be read. For a test that looks at what reached the disk.
std::string ReadWholeFile(const std::filesystem::path& file);

} // namespace EngineTest
