#pragma once

#include "Server/PostgresResult.h"
#include "Server/PostgresStatement.h"
#include "Server/SqlSession.h"
#include "Server/TransactionConflict.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

struct pg_conn;

namespace Server {

// One libpq connection to a PostgreSQL database, for one thread at a time. Every value reaches SQL
// as a bound parameter ($1, $2, ...) sent apart from the SQL text, never spliced into it. Errors:
// a refused key or check throws ConstraintViolation, a serialisation failure or deadlock
// TransactionConflict, anything else std::runtime_error. As a SqlSession it takes the shared SQL
// (?1, ?2, ...).
class PostgresConnection final : public SqlSession {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

    // A transaction that keeps conflicting after this many runs gives up with TransactionConflict.
    static constexpr int MaxAttempts = 8;

    enum class Mode {
        // Reads and writes, each statement seeing what had committed when it began.
        ReadCommitted,
        // Reads only, all of them in the one snapshot taken by the first (a read-only transaction
        // at REPEATABLE READ, which never fails for a conflict); a write is refused.
        ReadOnlySnapshot,
    };

    // The URL or "key=value" text libpq takes; the password, if any, is never shown in an error.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs the work in one READ COMMITTED transaction: committed when it returns, rolled back when it
    // throws. Each statement sees what other transactions had committed when it began, so a write
    // that rests on an earlier read must hold the row (SELECT ... FOR UPDATE) or carry its condition
    // in its own WHERE; a write to a row another transaction holds waits for that one to end. When
    // the store aborts the transaction for a conflict (a deadlock, or a serialisation failure where
    // the work raised its isolation), the work runs again from the start, so it must do nothing
    // outside the store that cannot be repeated; up to MaxAttempts runs. Not reentrant.
    template <class Work>
    auto Transact(Work&& work, Mode mode = Mode::ReadCommitted) -> decltype(work())
    {
        for (int attempt = 1;; ++attempt) {
            Begin(mode);
            try {
                if constexpr (std::is_void_v<decltype(work())>) {
                    work();
                    Commit();
                    return;
                } else {
                    auto result = work();
                    Commit();
                    return result;
                }
            } catch (const TransactionConflict&) {
                Rollback();
                if (attempt == MaxAttempts) {
                    throw;
                }
                BackOff(attempt);
            } catch (...) {
                Rollback();
                throw;
            }
        }
    }

    // One statement with its parameters, prepared once per connection and reused.
    PostgresResult Run(const std::string& sql, std::initializer_list<Value> parameters = {});
    PostgresResult Run(const std::string& sql, std::span<const Value> parameters);
    // SQL without parameters, possibly several statements (schema work, database administration).
    void Execute(const std::string& sql) override;

    // A statement of the shared SQL, kept for reuse on this connection.
    PostgresStatement& Prepare(const std::string& sql) override;
    // The rows the last statement run touched.
    std::int64_t Changes() const override;

private:
    void Begin(Mode mode);
    void Commit();
    void Rollback();
    static void BackOff(int attempt);
    const std::string& PreparedName(const std::string& sql);
    PostgresResult Checked(pg_result* result);
    void Reconnect();

    pg_conn* _connection = nullptr;
    std::string _redactedUrl;
    std::unordered_map<std::string, std::string> _prepared;
    std::unordered_map<std::string, std::unique_ptr<PostgresStatement>> _statements;
    std::int64_t _changes = 0;
};

} // namespace Server
