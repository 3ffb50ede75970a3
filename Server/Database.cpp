#include "Server/Database.h"

#include "Server/Checkpointer.h"
#include "Server/Connection.h"
#include "Server/CurrentSession.h"
#include "Server/GroupCommitWriter.h"
#include "Server/ReaderPool.h"
#include "Server/Schema.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <stdexcept>

namespace Server {

namespace {

// Past a reset, the log file is cut back to this, so a burst leaves no large file behind.
constexpr std::int64_t LogSizeLimitBytes = 64LL * 1024 * 1024;

using UsingConnection = CurrentSession<Connection>;

int NudgeCheckpointer(void* checkpointer, sqlite3*, const char*, int logPages)
{
    static_cast<Checkpointer*>(checkpointer)->Nudge(logPages);
    return SQLITE_OK;
}

std::runtime_error Unwritable(const std::filesystem::path& file, const std::string& why)
{
    return std::runtime_error("the store " + file.string() + " cannot be written (" + why + "); give the server a store it can write");
}

} // namespace

Database::Database(const std::filesystem::path& file, int readers) : _writer(std::make_unique<Connection>(file, Connection::Role::Writer))
{
    // The store holds the players' data: readable by its owner only (SQLite gives its -wal and
    // -shm files the same mode).
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    CheckWritableAndSound(file);
    // NORMAL: a commit is in the log before the call is answered, so a killed process loses
    // nothing it answered; the log is synced at checkpoints, so a power cut may lose the last
    // commits but never leaves a damaged store.
    _writer->Execute("PRAGMA synchronous=NORMAL");
    _writer->Execute("PRAGMA journal_size_limit=" + std::to_string(LogSizeLimitBytes));
    {
        UsingConnection scope(*_writer);
        Schema::Migrate(*this);
        try {
            // A write at start: a store that takes none refuses here, not in a player's call.
            Transact([&] { Execute("PRAGMA user_version = " + std::to_string(SchemaVersion())); });
        } catch (const std::exception& error) {
            throw Unwritable(file, error.what());
        }
    }
    _readers = std::make_unique<ReaderPool>(file, readers);
    _checkpointer = std::make_unique<Checkpointer>(file);
    // Replaces SQLite's own checkpoint inside COMMIT.
    sqlite3_wal_hook(_writer->Handle(), &NudgeCheckpointer, _checkpointer.get());
    _groups = std::make_unique<GroupCommitWriter>(*_writer);
}

Database::~Database()
{
    _groups.reset();
    sqlite3_wal_hook(_writer->Handle(), nullptr, nullptr);
    _checkpointer.reset();
    _readers.reset();
}

void Database::CheckWritableAndSound(const std::filesystem::path& file)
{
    if (_writer->ReadOnly()) {
        throw Unwritable(file, "a read-only file, folder or mount");
    }
    try {
        _writer->Execute("PRAGMA journal_mode=WAL");
    } catch (const std::exception& error) {
        throw Unwritable(file, error.what());
    }
    std::string verdict;
    try {
        Statement check(_writer->Handle(), "PRAGMA quick_check");
        verdict = check.Step() ? check.Text(0) : std::string("no answer");
    } catch (const std::exception& error) {
        verdict = error.what();
    }
    if (verdict != "ok") {
        throw std::runtime_error("the store " + file.string() + " is damaged (" + verdict + "); restore it from a backup or move it away");
    }
}

void Database::Execute(const std::string& sql) { Current().Execute(sql); }

SqlSession& Database::Session() { return Current(); }

int Database::SchemaVersion()
{
    Statement version(Current().Handle(), "PRAGMA user_version");
    return static_cast<int>(version.ScalarInt().value_or(0));
}

void Database::SetHousekeeping(std::function<void()> work, std::chrono::seconds every)
{
    _groups->SetHousekeeping(
        [this, work = std::move(work)] {
            UsingConnection scope(*_writer);
            work();
        },
        every);
}

Database::Health Database::CheckHealth()
{
    std::string problem = _groups->LastProblem();
    if (problem.empty()) {
        try {
            Read([&] { Prepare("SELECT COUNT(*) FROM sqlite_schema").ScalarInt(); });
        } catch (const std::exception& error) {
            problem = error.what();
        }
    }
    return {problem.empty(), problem};
}

void Database::Write(const std::function<void()>& work)
{
    if (UsingConnection::Get() == _writer.get()) {
        if (_writer->InTransaction()) {
            work();
        } else {
            _writer->Transact("BEGIN IMMEDIATE", work);
        }
        return;
    }
    _groups->Run([&] {
        UsingConnection scope(*_writer);
        work();
    });
}

void Database::ReadWith(const std::function<void()>& work)
{
    Connection& reader = _readers->Borrow();
    UsingConnection scope(reader);
    try {
        reader.Transact("BEGIN", work);
    } catch (...) {
        _readers->GiveBack(reader);
        throw;
    }
    _readers->GiveBack(reader);
}

Connection& Database::Current() { return UsingConnection::Required(); }

} // namespace Server
