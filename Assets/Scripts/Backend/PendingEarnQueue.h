#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Backend/PendingEarn.h"

namespace Kelvaro::Backend {

// The persisted queue of unsent token earns: one "reason|amount|nonce" record a line, oldest first,
// lines joined by a single line feed, stored as one preference text and saved after every change.
class PendingEarnQueue {
public:
    explicit PendingEarnQueue(std::string prefKey);

    void Append(const PendingEarn& earn) const;
    // The stored text split at every line feed; empty lines included, none for an empty queue.
    std::vector<std::string> ReadLines() const;
    // Stores keptLines in their order, followed by every line that reached the store since linesRead
    // was read, so records appended while a drain was waiting are never lost.
    void Rewrite(const std::vector<std::string>& linesRead, const std::vector<std::string>& keptLines) const;

    static std::string FormatRecord(const PendingEarn& earn);
    // A record is three "|"-separated parts whose second parses as a 32-bit integer (surrounding white
    // space and one sign allowed); reason and nonce are taken as they stand. Anything else is none.
    static std::optional<PendingEarn> ParseRecord(std::string_view line);

private:
    std::string _prefKey;

    std::string ReadText() const;
    void Store(const std::string& text) const;
    static std::vector<std::string> SplitLines(const std::string& text);
    static std::optional<int> ParseAmount(std::string_view text);
};

} // namespace Kelvaro::Backend
