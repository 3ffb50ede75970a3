/*
 * Keeps unacknowledged earns as text under one preference key and converts them to and from
 * records. An append reads the whole text and writes it back with one more line; a removal splits
 * the text, erases the given lines and joins the rest. The object holds only the key, so each
 * operation starts from what the store holds at that moment. Lines are compared as whole text, so
 * Remove must be given them exactly as ReadLines returned them.
 */
#include "Backend/PendingEarnQueue.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"

namespace Kelvaro::Backend {

namespace {

constexpr char RecordSeparator = '\n';
constexpr char FieldSeparator = '|';

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (&line != &lines.front()) {
            text += RecordSeparator;
        }
        text += line;
    }
    return text;
}

} // namespace

PendingEarnQueue::PendingEarnQueue(std::string prefKey) : _prefKey(std::move(prefKey)) {}

std::string PendingEarnQueue::ReadText() const
{
    return Engine::PlayerPrefs::GetString(_prefKey, "");
}

void PendingEarnQueue::Append(const PendingEarn& earn) const
{
    const std::string stored = ReadText();
    const std::string record = FormatRecord(earn);
    // An empty store takes the record alone, since a leading line feed would read back as an extra
    // empty line.
    Engine::PlayerPrefs::SetString(_prefKey, stored.empty() ? record : stored + RecordSeparator + record);
}

std::vector<std::string> PendingEarnQueue::SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t end = text.find(RecordSeparator); end != std::string::npos; end = text.find(RecordSeparator, start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> PendingEarnQueue::ReadLines() const
{
    return SplitLines(ReadText());
}

void PendingEarnQueue::Remove(const std::vector<std::string>& lines) const
{
    // Without the key check, the write below would create a deleted key again with an empty text.
    if (lines.empty() || !Engine::PlayerPrefs::HasKey(_prefKey)) {
        return;
    }
    std::vector<std::string> stored = SplitLines(ReadText());
    for (const std::string& line : lines) {
        // Only the first match goes: with x, x, y stored, removing x once leaves x, y. A line no
        // longer stored is passed over.
        if (const auto match = std::find(stored.begin(), stored.end(), line); match != stored.end()) {
            stored.erase(match);
        }
    }
    Engine::PlayerPrefs::SetString(_prefKey, JoinLines(stored));
    Engine::PlayerPrefs::Save();
}

// Nothing is escaped: a '|' in the reason or nonce would make ParseRecord give none, and a line
// feed would split the record in two.
std::string PendingEarnQueue::FormatRecord(const PendingEarn& earn)
{
    return earn.Reason + FieldSeparator + std::to_string(earn.Amount) + FieldSeparator + earn.Nonce;
}

std::optional<int> PendingEarnQueue::ParseAmount(std::string_view text)
{
    text = Engine::TextFormat::Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // Parsed as a 64-bit magnitude first so that the lowest int, whose magnitude has no positive int, still reads.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    const long long value = negative ? -magnitude : magnitude;
    // A digit run too long for 64 bits is caught by the error code; "2147483648" converts but
    // exceeds the int range, while "-2147483648" fits.
    if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<PendingEarn> PendingEarnQueue::ParseRecord(std::string_view line)
{
    if (std::count(line.begin(), line.end(), FieldSeparator) != 2) {
        return std::nullopt;
    }
    // For "win|50|n1" the separators are at 3 and 6, so the amount is the 2 characters from 4 and
    // the nonce starts at 7.
    const std::size_t first = line.find(FieldSeparator);
    const std::size_t second = line.find(FieldSeparator, first + 1);
    const std::optional<int> amount = ParseAmount(line.substr(first + 1, second - first - 1));
    if (!amount) {
        return std::nullopt;
    }
    return PendingEarn{std::string(line.substr(0, first)), *amount, std::string(line.substr(second + 1))};
}

} // namespace Kelvaro::Backend
