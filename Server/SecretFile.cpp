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

// The whole secret is written and synced to a file of its own first, so a full disk or a crash
// leaves no half-written key behind.
std::filesystem::path WriteTemporary(const std::filesystem::path& file, const std::string& secret)
{
    std::string name = file.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        throw FileError("cannot create the secret file", file);
    }
    const std::string text = Crypto::HexEncode(secret) + "\n";
    const bool written = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 && ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size())
        && ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written) {
        ::unlink(name.c_str());
        throw FileError("cannot write the secret file", file);
    }
    return name;
}

void SyncFolder(const std::filesystem::path& file)
{
    const int folder = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Linked into place rather than renamed: of two servers starting on one data folder, only one
// secret wins, and the other server reads it. An empty file is what an older server left on a
// full disk; it never signed anything, so it is replaced.
bool TryCreate(const std::filesystem::path& file, const std::string& secret)
{
    const std::filesystem::path temporary = WriteTemporary(file, secret);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored) && std::filesystem::file_size(file, ignored) == 0) {
        std::filesystem::remove(file, ignored);
    }
    const bool linked = ::link(temporary.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!linked && linkError != EEXIST) {
        errno = linkError;
        throw FileError("cannot create the secret file", file);
    }
    SyncFolder(file);
    return linked;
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
