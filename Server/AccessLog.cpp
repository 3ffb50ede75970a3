/*
 * Formats one request as a space-separated line and writes it to stderr. Line is pure formatting
 * and ToStandardError does the output, so the two can be used apart.
 */
#include "Server/AccessLog.h"

#include <cstdio>
#include <ctime>

namespace Server {

namespace {

std::string UtcTime(std::int64_t unixMilliseconds)
{
    // Whole seconds go through strftime and the remainder is appended: 1750000000412 becomes
    // 2025-06-15T15:06:40.412Z.
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(unixMilliseconds % 1000));
    return text;
}

// A caller chooses the path; a byte that could break or forge a line is written as its escape.
std::string Printable(std::string_view text)
{
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A space is escaped too, because it separates the fields: "a b" is written as "a%20b".
        if (byte > 0x20 && byte < 0x7f) {
            printable += c;
        } else {
            // Room for the percent sign, two hex digits and the terminating NUL.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            printable += escape;
        }
    }
    return printable;
}

} // namespace

std::string AccessLog::Line(const Entry& entry)
{
    char took[32];
    std::snprintf(took, sizeof took, "%.3fms", static_cast<double>(entry.took.count()) / 1000.0);
    return UtcTime(entry.unixMilliseconds) + " " + Printable(entry.method) + " " + Printable(entry.path) + " " + std::to_string(entry.status)
        + " " + took + " " + std::string(entry.caller);
}

void AccessLog::ToStandardError(const std::string& line)
{
    // The newline joins the line before a single fwrite, so lines from several threads do not mix.
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

} // namespace Server
