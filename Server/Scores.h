#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class Store;

// Each account's best score on each board, ranked by score, then by who reached it first, then by
// uid. A view is a whole board, or only the caller and the accounts one referral links to it.
// Inside the caller's transaction.
class Scores {
public:
    explicit Scores(Store& store) : _store(store) {}

    struct View {
        std::string board;
        std::string uid;
        bool friendsOnly = false;
    };

    struct Entry {
        std::string uid;
        std::int64_t score = 0;
        // Empty when the account has no name.
        std::string displayName;
    };

    struct Submitted {
        std::int64_t best = 0;
        bool improved = false;
    };

    struct Standing {
        std::int64_t score = 0;
        // From 1.
        std::int64_t rank = 0;
    };

    // Keeps the score when it beats the account's best on the board. One write, so two submits at
    // once keep the higher.
    Submitted Submit(const std::string& board, const std::string& uid, std::int64_t score, std::int64_t nowMs);
    // The first `limit` in rank order.
    std::vector<Entry> Top(const View& view, std::int64_t limit);
    std::int64_t Count(const View& view);
    // The caller's best in the view and its rank; none when the caller has no score on the board.
    std::optional<Standing> StandingOf(const View& view);

private:
    Store& _store;
};

} // namespace Server
