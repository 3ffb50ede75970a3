#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace Server {

class Connection;

// The store's one writer: callers hand it their work and wait; its thread runs what has queued up
// as one transaction, each call in a savepoint of its own (a failing call undoes only itself), and
// answers them all after the one COMMIT. Under load a commit serves many calls, and no caller
// holds a lock while another waits.
class GroupCommitWriter {
public:
    // What the last failure of the store itself said (a full disk, a read-only or damaged file);
    // empty while it writes.
    using Problem = std::string;

    explicit GroupCommitWriter(Connection& connection);
    // Answers what is queued, then stops.
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs the work on the writer's thread and returns once its transaction is committed; the
    // work's exception, or the commit's, passes on.
    void Run(const std::function<void()>& work);
    // Work of the server's own (sweeps of what has expired): run once now, then every so often
    // between calls.
    void SetHousekeeping(std::function<void()> work, std::chrono::seconds every);
    Problem LastProblem() const;

private:
    struct Job {
        const std::function<void()>* work = nullptr;
        std::exception_ptr error;
        std::binary_semaphore done{0};
    };

    void Loop();
    std::vector<Job*> NextGroup();
    void Commit(const std::vector<Job*>& group);
    void RunInSavepoint(Job& job);
    void RunHousekeepingWhenDue();
    void NoteOutcome(const std::exception_ptr& error);

    Connection& _connection;
    mutable std::mutex _mutex;
    std::condition_variable _queued;
    std::deque<Job*> _queue;
    bool _stopping = false;
    Problem _problem;
    std::function<void()> _housekeeping;
    std::chrono::seconds _housekeepingEvery{0};
    std::chrono::steady_clock::time_point _housekeepingDue;
    std::thread _thread;
};

} // namespace Server
