#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Server {

// The few cryptographic pieces the server needs, from OpenSSL.
class Crypto {
public:
    // Bytes from the system's secure random source; throws when it fails.
    static std::string RandomBytes(std::size_t count);
    // A random identifier of letters and digits.
    static std::string RandomId(std::size_t length);
    // Whether the text could be one of those: not empty, letters and digits only.
    static bool CouldBeRandomId(std::string_view text);
    static std::string Sha256Hex(std::string_view data);
    static std::string HmacSha256(std::string_view key, std::string_view data);
    static std::string Base64UrlEncode(std::string_view data);
    // Empty on malformed input (the empty string encodes as empty too; callers never sign that).
    static std::string Base64UrlDecode(std::string_view text);
    static std::string HexEncode(std::string_view data);
    static bool EqualInConstantTime(std::string_view left, std::string_view right);
};

} // namespace Server
