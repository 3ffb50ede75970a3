#include "Server/DatabaseUrl.h"

namespace Server {

namespace {

constexpr std::string_view Mask = "***";
constexpr std::string_view PasswordKey = "password=";

// The password of "scheme://user:password@host": between the first ':' after the scheme and the
// last '@' before the path.
std::string RedactUserInfo(std::string text)
{
    const std::size_t scheme = text.find("://");
    if (scheme == std::string::npos) {
        return text;
    }
    const std::size_t start = scheme + 3;
    const std::size_t end = text.find_first_of("/?", start);
    const std::size_t at = text.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
    if (at == std::string::npos || at < start) {
        return text;
    }
    const std::size_t colon = text.find(':', start);
    if (colon == std::string::npos || colon > at) {
        return text;
    }
    return text.replace(colon + 1, at - colon - 1, Mask);
}

// The end of a "password=" value: its closing quote when quoted, else the next separator.
std::size_t ValueEnd(const std::string& text, std::size_t start)
{
    if (start < text.size() && text[start] == '\'') {
        const std::size_t closing = text.find('\'', start + 1);
        return closing == std::string::npos ? text.size() : closing + 1;
    }
    const std::size_t separator = text.find_first_of("& \t", start);
    return separator == std::string::npos ? text.size() : separator;
}

std::string RedactPasswordKeys(std::string text)
{
    for (std::size_t key = text.find(PasswordKey); key != std::string::npos; key = text.find(PasswordKey, key + PasswordKey.size())) {
        const std::size_t start = key + PasswordKey.size();
        text.replace(start, ValueEnd(text, start) - start, Mask);
    }
    return text;
}

} // namespace

std::string DatabaseUrl::Redacted(std::string_view url) { return RedactPasswordKeys(RedactUserInfo(std::string(url))); }

} // namespace Server
