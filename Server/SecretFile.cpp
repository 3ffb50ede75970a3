#include "Server/SecretFile.h"

#include "Server/Crypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Server {

namespace {

constexpr std::size_t SecretBytes = 32;

std::runtime_error FileError(const std::string& what, const std::filesystem::path& file)
{
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

// O_EXCL: two servers starting on one data folder cannot both write a secret.
bool TryCreate(const std::filesystem::path& file, const std::string& secret)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw FileError("cannot create the secret file", file);
    }
    const std::string text = Crypto::HexEncode(secret) + "\n";
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written) {
        throw FileError("cannot write the secret file", file);
    }
    return true;
}

std::string ReadHex(const std::filesystem::path& file)
{
    // A copy left readable by others (an old version, a careless restore) is closed up first.
    if (::chmod(file.c_str(), S_IRUSR | S_IWUSR) != 0) {
        throw FileError("cannot restrict the secret file", file);
    }
    std::ifstream in(file);
    std::string hex;
    in >> hex;
    if (hex.size() != SecretBytes * 2 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw std::runtime_error("the secret file " + file.string() + " holds no usable secret");
    }
    std::string secret;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        secret += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return secret;
}

} // namespace

std::string SecretFile::LoadOrCreate(const std::filesystem::path& file)
{
    const std::string fresh = Crypto::RandomBytes(SecretBytes);
    if (TryCreate(file, fresh)) {
        return fresh;
    }
    return ReadHex(file);
}

} // namespace Server
