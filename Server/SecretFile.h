#pragma once

#include <filesystem>
#include <string>

namespace Server {

// The server's signing secret: made once from the secure random source and kept in a file that
// only its owner may read (mode 0600). Never logged.
class SecretFile {
public:
    // Reads the secret, or makes and stores a new one when the file does not exist yet.
    // Throws when the file cannot be read or written, or holds no usable secret.
    static std::string LoadOrCreate(const std::filesystem::path& file);
};

} // namespace Server
