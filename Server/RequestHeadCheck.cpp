/*
 * Walks the raw head one CRLF-ended line at a time and returns the first reason to refuse it, or
 * nothing when it passes. The request line is tested only for control characters; each header line
 * then goes to a Framing object, which keeps the counts for this one head. Conflicts between
 * headers can be judged only when the blank line is reached, so that is where Finish runs.
 */
#include "Server/RequestHeadCheck.h"

#include "Server/HttpLimits.h"

#include <algorithm>
#include <cctype>

namespace Server {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Twenty digits would overflow; no body the server takes needs more than a few.
constexpr std::size_t MaxLengthDigits = 18;

bool SameName(std::string_view a, std::string_view b)
{
    // The casts are needed because tolower is undefined for a negative char, which a byte above
    // 0x7f can be.
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

bool IsTokenCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool HoldsControlCharacter(std::string_view line)
{
    // Lines are split at CRLF pairs only, so a lone CR or LF stays inside a line and is caught
    // here. Tab is the one control character let through.
    return std::ranges::any_of(line, [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f; });
}

std::string_view Trimmed(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(" \t");
    // For "  12 " the first kept index is 2 and the last is 3, so the length is 3 + 1 - 2 = 2. A
    // value of blanks alone becomes empty.
    return first == std::string_view::npos ? std::string_view() : value.substr(first, value.find_last_not_of(" \t") + 1 - first);
}

// Counts of the headers that frame the body, gathered line by line.
class Framing {
public:
    std::optional<RequestHeadCheck::Refusal> Take(std::string_view line);
    std::optional<RequestHeadCheck::Refusal> Finish() const;

private:
    int _headers = 0;
    int _contentLengths = 0;
    int _transferEncodings = 0;
};

RequestHeadCheck::Refusal BadRequest(std::string message) { return {400, std::move(message)}; }

std::optional<RequestHeadCheck::Refusal> Framing::Take(std::string_view line)
{
    if (++_headers > HttpLimits::MaxHeaders) {
        return RequestHeadCheck::Refusal{431, "the request has more than " + std::to_string(HttpLimits::MaxHeaders) + " headers"};
    }
    // front() needs a line that is not empty; Check ends its loop on the blank line before calling
    // this.
    if (line.front() == ' ' || line.front() == '\t') {
        return BadRequest("folded header lines are not accepted");
    }
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    // A space is no token character, so "Content-Length : 5" is refused rather than read as a
    // differently named header.
    if (colon == std::string_view::npos || name.empty() || !std::ranges::all_of(name, IsTokenCharacter)) {
        return BadRequest("a header line is not a name, a colon and a value");
    }
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameName(name, "Content-Length")) {
        const bool digits = !value.empty() && value.size() <= MaxLengthDigits && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
        // A second Content-Length is refused even when it repeats the same value.
        if (++_contentLengths > 1 || !digits) {
            return BadRequest("the request needs one Content-Length of decimal digits");
        }
    } else if (SameName(name, "Transfer-Encoding")) {
        if (++_transferEncodings > 1 || !SameName(value, "chunked")) {
            return BadRequest("the only Transfer-Encoding taken is chunked");
        }
    } else if (SameName(name, "Content-Encoding") && !SameName(value, "identity")) {
        return RequestHeadCheck::Refusal{415, "compressed bodies are not accepted"};
    }
    return std::nullopt;
}

std::optional<RequestHeadCheck::Refusal> Framing::Finish() const
{
    // With both present, one reader could end the body by length and another by chunks.
    if (_contentLengths > 0 && _transferEncodings > 0) {
        return BadRequest("the request has both a Content-Length and a Transfer-Encoding");
    }
    return std::nullopt;
}

} // namespace

RequestHeadCheck::Refusal RequestHeadCheck::HeadersTooLarge()
{
    return {431, "the request's headers are larger than " + std::to_string(HttpLimits::MaxHeaderBytes / 1024) + " KiB"};
}

std::optional<RequestHeadCheck::Refusal> RequestHeadCheck::Check(std::string_view head)
{
    if (head.size() > HttpLimits::MaxHeaderBytes) {
        return HeadersTooLarge();
    }
    Framing framing;
    std::size_t start = head.find(LineEnd);
    if (start == std::string_view::npos || HoldsControlCharacter(head.substr(0, start))) {
        return BadRequest("the request line is not understood");
    }
    for (start += LineEnd.size();;) {
        const std::size_t end = head.find(LineEnd, start);
        if (end == std::string_view::npos) {
            return BadRequest("the request's headers do not end with a blank line");
        }
        const std::string_view line = head.substr(start, end - start);
        // Success is possible only here, so a head cut off before its blank line is refused; bytes
        // after that line are not examined.
        if (line.empty()) {
            return framing.Finish();
        }
        if (HoldsControlCharacter(line)) {
            return BadRequest("a header holds a control character");
        }
        if (auto refusal = framing.Take(line)) {
            return refusal;
        }
        start = end + LineEnd.size();
    }
}

} // namespace Server
