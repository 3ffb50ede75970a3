#include "Server/DatabaseUrl.h"

#include <optional>
#include <vector>

namespace Server {

namespace {

constexpr std::string_view Mask = "***";
constexpr std::string_view PasswordKey = "password=";

struct Span {
    std::size_t start;
    std::size_t length;
};

// The password of "scheme://user:password@host": between the first ':' after the scheme and the
// last '@' before the path.
std::optional<Span> UserInfoPassword(const std::string& text)
{
    const std::size_t scheme = text.find("://");
    if (scheme == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t start = scheme + 3;
    const std::size_t end = text.find_first_of("/?", start);
    const std::size_t at = text.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
    if (at == std::string::npos || at < start) {
        return std::nullopt;
    }
    const std::size_t colon = text.find(':', start);
    if (colon == std::string::npos || colon > at) {
        return std::nullopt;
    }
    return Span{colon + 1, at - colon - 1};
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

// Every "password=" value, first to last.
std::vector<Span> PasswordValues(const std::string& text)
{
    std::vector<Span> values;
    for (std::size_t key = text.find(PasswordKey); key != std::string::npos;) {
        const std::size_t start = key + PasswordKey.size();
        const std::size_t end = ValueEnd(text, start);
        values.push_back({start, end - start});
        key = text.find(PasswordKey, end);
    }
    return values;
}

std::string RedactUserInfo(std::string text)
{
    if (const std::optional<Span> password = UserInfoPassword(text)) {
        text.replace(password->start, password->length, Mask);
    }
    return text;
}

std::string RedactPasswordKeys(std::string text)
{
    const std::vector<Span> values = PasswordValues(text);
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        text.replace(value->start, value->length, Mask);
    }
    return text;
}

void MaskEverywhere(std::string& message, std::string_view secret)
{
    if (secret.empty()) {
        return;
    }
    for (std::size_t found = message.find(secret); found != std::string::npos; found = message.find(secret, found + Mask.size())) {
        message.replace(found, secret.size(), Mask);
    }
}

} // namespace

std::string DatabaseUrl::Redacted(std::string_view url) { return RedactPasswordKeys(RedactUserInfo(std::string(url))); }

std::string DatabaseUrl::RedactedMessage(std::string message, std::string_view url)
{
    const std::string text(url);
    if (const std::optional<Span> password = UserInfoPassword(text)) {
        MaskEverywhere(message, std::string_view(text).substr(password->start, password->length));
    }
    for (const Span& value : PasswordValues(text)) {
        MaskEverywhere(message, std::string_view(text).substr(value.start, value.length));
    }
    return message;
}

} // namespace Server
