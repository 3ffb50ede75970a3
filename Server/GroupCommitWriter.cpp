/*
 * Funnels work from many threads through one thread that owns the transactions. Run queues a job
 * and sleeps on its semaphore; Loop takes a group, Commit runs it in one transaction and then
 * wakes each caller with its result. Housekeeping goes through the same Commit between groups. The
 * mutex guards the queue, the stop flag, the schedule and the last problem, and is not held while
 * work runs.
 */
#include "Server/GroupCommitWriter.h"

#include "Server/Connection.h"

#include <sqlite3.h>

#include <cstdio>

namespace Server {

namespace {

// Enough calls to share one COMMIT; a bound keeps the first caller's wait short.
constexpr std::size_t MaxGroup = 256;

// SQLite keeps the primary code in the low byte of an extended one, so the mask catches the
// detailed variants too: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
bool IsStoreFailure(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

std::string MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

// The thread starts in the initialiser list, so _thread has to remain the last member: Loop uses
// the mutex, the queue and the flags at once.
GroupCommitWriter::GroupCommitWriter(Connection& connection) : _connection(connection), _thread([this] { Loop(); }) {}

GroupCommitWriter::~GroupCommitWriter()
{
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so that the writer cannot check the flag, miss the change and then
        // sleep through the notify.
        _stopping = true;
    }
    _queued.notify_one();
    _thread.join();
}

void GroupCommitWriter::Run(const std::function<void()>& work)
{
    // The job lives on the caller's stack and the queue holds only a pointer to it. That works
    // because this call does not return before the writer has released the semaphore.
    Job job;
    job.work = &work;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(&job);
    }
    _queued.notify_one();
    job.done.acquire();
    if (job.error) {
        std::rethrow_exception(job.error);
    }
}

void GroupCommitWriter::SetHousekeeping(std::function<void()> work, std::chrono::seconds every)
{
    // Once before serving: a start sweeps what expired while the server was down.
    Run(work);
    // Reached only if the first run succeeded; otherwise its exception leaves nothing scheduled.
    // The notify below wakes a writer that may be waiting without a time limit, so that it waits
    // again with the new due time.
    std::lock_guard lock(_mutex);
    _housekeeping = std::move(work);
    _housekeepingEvery = every;
    _housekeepingDue = std::chrono::steady_clock::now() + every;
    _queued.notify_one();
}

GroupCommitWriter::Problem GroupCommitWriter::LastProblem() const
{
    std::lock_guard lock(_mutex);
    return _problem;
}

void GroupCommitWriter::Loop()
{
    for (;;) {
        const std::vector<Job*> group = NextGroup();
        // An empty group means a stop or due housekeeping. The thread ends only once the queue is
        // empty too, so jobs queued before the stop are still answered.
        if (group.empty()) {
            std::lock_guard lock(_mutex);
            if (_stopping && _queue.empty()) {
                return;
            }
        } else {
            Commit(group);
        }
        RunHousekeepingWhenDue();
    }
}

std::vector<GroupCommitWriter::Job*> GroupCommitWriter::NextGroup()
{
    std::unique_lock lock(_mutex);
    while (!_stopping && _queue.empty() && !(_housekeeping && std::chrono::steady_clock::now() >= _housekeepingDue)) {
        if (_housekeeping) {
            _queued.wait_until(lock, _housekeepingDue);
        } else {
            _queued.wait(lock);
        }
    }
    std::vector<Job*> group;
    // With 300 jobs waiting, this takes 256 and leaves 44 for the next round.
    while (!_queue.empty() && group.size() < MaxGroup) {
        group.push_back(_queue.front());
        _queue.pop_front();
    }
    return group;
}

void GroupCommitWriter::Commit(const std::vector<Job*>& group)
{
    std::exception_ptr failure;
    try {
        _connection.Transact("BEGIN IMMEDIATE", [&] {
            for (Job* job : group) {
                RunInSavepoint(*job);
            }
        });
    } catch (...) {
        // Kept rather than passed on: an exception leaving here would end the writer's thread with
        // the callers still asleep.
        failure = std::current_exception();
    }
    NoteOutcome(failure);
    for (Job* job : group) {
        // A call is answered as done only when its work is in the store.
        if (failure && !job->error) {
            job->error = failure;
        }
        // Must be the last use of the job, since its caller may wake and destroy it immediately.
        job->done.release();
    }
}

void GroupCommitWriter::RunInSavepoint(Job& job)
{
    _connection.Execute("SAVEPOINT call");
    try {
        (*job.work)();
        _connection.ResetUsed();
        _connection.Execute("RELEASE call");
    } catch (...) {
        job.error = std::current_exception();
        // Read before any further statement runs on the connection, which would replace the error
        // code.
        const bool storeFailed = IsStoreFailure(sqlite3_errcode(_connection.Handle()));
        _connection.ResetUsed();
        // A failure of the store itself may have ended the whole transaction: then the group fails.
        if (storeFailed || !_connection.InTransaction()) {
            throw;
        }
        // ROLLBACK TO undoes the work but keeps the savepoint open; the RELEASE after it removes
        // it before the next job opens its own.
        _connection.Execute("ROLLBACK TO call");
        _connection.Execute("RELEASE call");
    }
}

void GroupCommitWriter::RunHousekeepingWhenDue()
{
    std::function<void()> housekeeping;
    {
        std::lock_guard lock(_mutex);
        if (!_housekeeping || std::chrono::steady_clock::now() < _housekeepingDue) {
            return;
        }
        housekeeping = _housekeeping;
        // Counted from now, not from the missed due time, so a late run is not followed by a burst
        // of catching up.
        _housekeepingDue = std::chrono::steady_clock::now() + _housekeepingEvery;
    }
    const std::function<void()> work = housekeeping;
    Job job;
    job.work = &work;
    // Calls Commit directly because Run would queue the job and then wait for this same thread.
    Commit({&job});
    if (job.error) {
        std::fprintf(stderr, "kelvaro-server: housekeeping failed: %s\n", MessageOf(job.error).c_str());
    }
}

void GroupCommitWriter::NoteOutcome(const std::exception_ptr& error)
{
    std::lock_guard lock(_mutex);
    // A success clears the earlier problem. A call that failed and was rolled back alone does not
    // show up here, as RunInSavepoint keeps its exception in the job.
    _problem = error ? MessageOf(error) : Problem();
}

} // namespace Server
