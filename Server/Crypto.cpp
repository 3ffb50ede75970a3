#include "Server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace Server {

namespace {

constexpr std::string_view Base64UrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

int Base64UrlValue(char c)
{
    const std::size_t at = Base64UrlAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string Crypto::RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the secure random source failed");
    }
    return bytes;
}

std::string Crypto::RandomId(std::size_t length)
{
    std::string id;
    id.reserve(length);
    // Rejection sampling keeps every character equally likely.
    while (id.size() < length) {
        for (unsigned char byte : RandomBytes(length)) {
            if (byte < 248 && id.size() < length) {
                id += IdAlphabet[byte % IdAlphabet.size()];
            }
        }
    }
    return id;
}

bool Crypto::CouldBeRandomId(std::string_view text)
{
    return !text.empty() && text.find_first_not_of(IdAlphabet) == std::string_view::npos;
}

std::string Crypto::Sha256Hex(std::string_view data)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data());
    return HexEncode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
            mac.data(), &length)
        == nullptr) {
        throw std::runtime_error("HMAC failed");
    }
    return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

std::string Crypto::Base64UrlEncode(std::string_view data)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned bits = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8)
            | static_cast<unsigned char>(data[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += Base64UrlAlphabet[(bits >> shift) & 63];
        }
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        unsigned bits = static_cast<unsigned char>(data[i]) << 16;
        if (rest == 2) {
            bits |= static_cast<unsigned char>(data[i + 1]) << 8;
        }
        text += Base64UrlAlphabet[(bits >> 18) & 63];
        text += Base64UrlAlphabet[(bits >> 12) & 63];
        if (rest == 2) {
            text += Base64UrlAlphabet[(bits >> 6) & 63];
        }
    }
    return text;
}

std::string Crypto::Base64UrlDecode(std::string_view text)
{
    if (text.size() % 4 == 1) {
        return {};
    }
    std::string data;
    unsigned bits = 0;
    int pending = 0;
    for (char c : text) {
        const int value = Base64UrlValue(c);
        if (value < 0) {
            return {};
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            data += static_cast<char>((bits >> pending) & 0xFF);
        }
    }
    return data;
}

std::string Crypto::HexEncode(std::string_view data)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (unsigned char byte : data) {
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0F];
    }
    return text;
}

bool Crypto::EqualInConstantTime(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

} // namespace Server
