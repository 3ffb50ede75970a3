/*
 * Runs SQL over one libpq connection, preparing each distinct text on first use and executing it
 * by name afterwards. Run and Execute pass their results to Checked, which takes ownership and
 * turns a failure into TransactionConflict, ConstraintViolation or a plain runtime_error. Begin is
 * where a lost connection is replaced, and the prepared names are forgotten with it because they
 * belong to the old server session.
 */
#include "Server/PostgresConnection.h"

#include "Server/ConstraintViolation.h"
#include "Server/DatabaseUrl.h"

#include <libpq-fe.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Server {

namespace {

// The read-only mode gives all its statements one snapshot. Under READ COMMITTED, an UPDATE that
// waited for a row lock tests its WHERE clause again on the newly committed row, which conditional
// updates rely on.
const char* BeginSql(PostgresConnection::Mode mode)
{
    return mode == PostgresConnection::Mode::ReadOnlySnapshot ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN ISOLATION LEVEL READ COMMITTED";
}
constexpr int BinaryFormat = 1;
constexpr int TextFormat = 0;
constexpr int BackOffMicrosecondsPerAttempt = 500;

std::string ErrorField(const PGresult* result, int field)
{
    // libpq gives null for a field the error lacks, and a std::string must not be built from null.
    const char* value = result != nullptr ? PQresultErrorField(result, field) : nullptr;
    return value != nullptr ? value : "";
}

ConstraintViolation::Kind ConstraintKind(const std::string& sqlState)
{
    if (sqlState == "23505") {
        return ConstraintViolation::Kind::Unique;
    }
    if (sqlState == "23503") {
        return ConstraintViolation::Kind::ForeignKey;
    }
    if (sqlState == "23514") {
        return ConstraintViolation::Kind::Check;
    }
    if (sqlState == "23502") {
        return ConstraintViolation::Kind::NotNull;
    }
    // Other class 23 codes, such as 23P01 for an exclusion constraint, end here.
    return ConstraintViolation::Kind::Other;
}

// Only the primary message: the detail line may quote the row's values (a phone number, an e-mail),
// which have no place in a log.
[[noreturn]] void ThrowFailure(const PGresult* result, const pg_conn* connection)
{
    const std::string sqlState = ErrorField(result, PG_DIAG_SQLSTATE);
    std::string message = ErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    // Without a result, or when the failure arose in the client, the text is on the connection
    // instead.
    if (message.empty()) {
        message = PQerrorMessage(connection);
    }
    message = "database: " + message;
    // Serialization failure and deadlock: the transaction may succeed if run again from the start,
    // so they get a type of their own.
    if (sqlState == "40001" || sqlState == "40P01") {
        throw TransactionConflict(message);
    }
    if (sqlState.starts_with("23")) {
        throw ConstraintViolation(ConstraintKind(sqlState), ErrorField(result, PG_DIAG_CONSTRAINT_NAME), message);
    }
    throw std::runtime_error(message);
}

// Replaces libpq's default, which prints notices to stderr.
void IgnoreNotice(void*, const char*) {}

// Strings go in binary form with their length, so a NUL byte reaches the server (which refuses it)
// instead of cutting the value short; integers go as their decimal text.
struct BoundParameters {
    explicit BoundParameters(std::span<const PostgresConnection::Value> parameters)
    {
        // Needed for correctness, not just speed: values keeps c_str() pointers into these
        // strings, and a reallocation would move short strings and leave those pointers dangling.
        integers.reserve(parameters.size());
        for (const PostgresConnection::Value& parameter : parameters) {
            Add(parameter);
        }
    }

    void Add(const PostgresConnection::Value& parameter)
    {
        if (const auto* integer = std::get_if<std::int64_t>(&parameter)) {
            integers.push_back(std::to_string(*integer));
            Push(integers.back().c_str(), 0, TextFormat);
        } else if (const auto* text = std::get_if<std::string_view>(&parameter)) {
            // The text is not copied, so the caller's buffer must outlive the execution.
            Push(text->data(), static_cast<int>(text->size()), BinaryFormat);
        } else {
            // A null pointer is how libpq is told of an SQL NULL.
            Push(nullptr, 0, TextFormat);
        }
    }

    void Push(const char* value, int length, int format)
    {
        values.push_back(value);
        lengths.push_back(length);
        formats.push_back(format);
    }

    int Count() const { return static_cast<int>(values.size()); }

    std::vector<std::string> integers;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
};

} // namespace

PostgresConnection::PostgresConnection(const std::string& url) : _redactedUrl(DatabaseUrl::Redacted(url))
{
    const char* keys[] = {"dbname", "client_encoding", "application_name", nullptr};
    const char* values[] = {url.c_str(), "UTF8", "kelvaro-server", nullptr};
    // The last argument makes libpq expand the URL given as dbname. The keys after it override the
    // same settings in the URL.
    _connection = PQconnectdbParams(keys, values, 1);
    // libpq returns an object even when connecting fails. It is released here because the
    // destructor does not run for a constructor that throws, and its message is copied out first.
    if (PQstatus(_connection) != CONNECTION_OK) {
        const std::string reason = DatabaseUrl::RedactedMessage(PQerrorMessage(_connection), url);
        PQfinish(_connection);
        throw std::runtime_error("cannot connect to the database " + _redactedUrl + ": " + reason);
    }
    PQsetNoticeProcessor(_connection, &IgnoreNotice, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(_connection); }

PostgresResult PostgresConnection::Run(const std::string& sql, std::initializer_list<Value> parameters)
{
    return Run(sql, std::span<const Value>(parameters.begin(), parameters.size()));
}

PostgresResult PostgresConnection::Run(const std::string& sql, std::span<const Value> parameters)
{
    const std::string& name = PreparedName(sql);
    const BoundParameters bound(parameters);
    PostgresResult result = Checked(
        PQexecPrepared(_connection, name.c_str(), bound.Count(), bound.values.data(), bound.lengths.data(), bound.formats.data(), TextFormat));
    // Execute leaves this count alone, so a BEGIN or COMMIT does not disturb it.
    _changes = result.Changes();
    return result;
}

// Each SQL text has one statement object, reset and handed out again on every call. Preparing the
// same text while still reading its rows therefore ends that earlier use.
PostgresStatement& PostgresConnection::Prepare(const std::string& sql)
{
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        found = _statements.emplace(sql, std::make_unique<PostgresStatement>(*this, sql)).first;
    }
    found->second->Reset();
    return *found->second;
}

std::int64_t PostgresConnection::Changes() const { return _changes; }

void PostgresConnection::Execute(const std::string& sql) { Checked(PQexec(_connection, sql.c_str())); }

const std::string& PostgresConnection::PreparedName(const std::string& sql)
{
    const auto found = _prepared.find(sql);
    if (found != _prepared.end()) {
        return found->second;
    }
    std::string name = "k" + std::to_string(_prepared.size() + 1);
    // Recorded only once the server has accepted it, so a failed prepare leaves no name behind.
    // Passing no types lets the server infer them from the SQL.
    Checked(PQprepare(_connection, name.c_str(), sql.c_str(), 0, nullptr));
    return _prepared.emplace(sql, std::move(name)).first->second;
}

PostgresResult PostgresConnection::Checked(pg_result* result)
{
    // Owned before the status is looked at, so the result is freed even when ThrowFailure throws.
    PostgresResult owned(result);
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        ThrowFailure(result, _connection);
    }
    return owned;
}

// A connection the server dropped while it sat idle (a restart, a fail-over, an idle timeout) is
// found out by the transaction's first statement; nothing has run yet, so it is safe to reconnect
// and begin again.
void PostgresConnection::Begin(Mode mode)
{
    if (PQstatus(_connection) != CONNECTION_OK) {
        Reconnect();
    }
    // Sent without Checked, which would throw on a dropped connection before the second try could
    // be made.
    PGresult* begun = PQexec(_connection, BeginSql(mode));
    if (PQstatus(_connection) != CONNECTION_OK) {
        PQclear(begun);
        Reconnect();
        begun = PQexec(_connection, BeginSql(mode));
    }
    // Also catches a BEGIN that failed on a live connection, or failed again after reconnecting.
    Checked(begun);
}

void PostgresConnection::Commit() { Execute("COMMIT"); }

void PostgresConnection::Rollback()
{
    const PGTransactionStatusType status = PQtransactionStatus(_connection);
    // Outside an open or failed transaction there is nothing to undo. The result is dropped
    // unchecked, so a failing ROLLBACK does not replace the error that led here.
    if (status == PQTRANS_INTRANS || status == PQTRANS_INERROR) {
        PQclear(PQexec(_connection, "ROLLBACK"));
    }
}

void PostgresConnection::Reconnect()
{
    // The new session knows none of the old names; kept entries would make Run execute statements
    // that do not exist. Numbering starts again at k1.
    _prepared.clear();
    PQreset(_connection);
    if (PQstatus(_connection) != CONNECTION_OK) {
        throw std::runtime_error("lost the connection to the database " + _redactedUrl + ": " + PQerrorMessage(_connection));
    }
}

// A short random pause, longer with each attempt, so two transactions that keep colliding drift apart.
void PostgresConnection::BackOff(int attempt)
{
    // One generator per thread, so threads draw without locking and from separate seeds.
    thread_local std::minstd_rand random(std::random_device{}());
    // Attempt 0 does not wait; attempt 3 waits from 0 to 1500 microseconds. The attempt must not
    // be negative, or the range is invalid.
    std::uniform_int_distribution<int> microseconds(0, BackOffMicrosecondsPerAttempt * attempt);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
}

} // namespace Server
