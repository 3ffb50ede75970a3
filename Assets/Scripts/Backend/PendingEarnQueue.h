#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Backend/PendingEarn.h"

namespace Kelvaro::Backend {

// The persisted queue of token earns the server has not answered yet: one "reason|amount|nonce" record
// a line, oldest first, lines joined by a single line feed, stored as one preference text.
class PendingEarnQueue {
public:
    explicit PendingEarnQueue(std::string prefKey);

    // Writes the record without saving: the caller's save takes it together with what pays the earn.
    void Append(const PendingEarn& earn) const;
    // The stored text split at every line feed; empty lines included, none for an empty queue.
    std::vector<std::string> ReadLines() const;
    // Takes one stored copy of each line out of what the store holds now, and saves. Lines appended
    // meanwhile stay; a queue deleted meanwhile (an account wipe) stays deleted.
    void Remove(const std::vector<std::string>& lines) const;

    static std::string FormatRecord(const PendingEarn& earn);
    // A record is three "|"-separated parts whose second parses as a 32-bit integer (surrounding white
    // space and one sign allowed); reason and nonce are taken as they stand. Anything else is none.
    static std::optional<PendingEarn> ParseRecord(std::string_view line);

private:
    std::string _prefKey;

    std::string ReadText() const;
    static std::vector<std::string> SplitLines(const std::string& text);
    static std::optional<int> ParseAmount(std::string_view text);
};

} // namespace Kelvaro::Backend
