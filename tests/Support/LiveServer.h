#pragma once

#include <gtest/gtest.h>

#include "Support/TempDirectory.h"

#include "Server/GameServer.h"
#include "Server/SqlSession.h"

#include "Platform/Backend/BackendError.h"

#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Tasks/Task.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace EngineTest {

// A game server on a free loopback port with its store in a fresh folder (or a fresh PostgreSQL
// database, in a PostgreSQL run: see TestStore), and the backend client configured to reach it. The server's clock is the test's: it starts at a fixed time and moves
// only when the test moves it.
class LiveServer {
public:
    static constexpr std::int64_t StartMilliseconds = 1'750'000'000'000; // a fixed UTC noon-ish time

    explicit LiveServer(Server::ServerConfig config = {});
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    Server::GameServer& Game() { return *_server; }
    std::string BaseUrl() const { return _server->BaseUrl(); }
    const std::filesystem::path& Folder() const { return _folder.Path(); }
    std::filesystem::path DatabaseFile() const { return _folder.Path() / "server.db"; }
    // The texts the server has sent, oldest first.
    std::filesystem::path SmsOutboxFile() const { return _folder.Path() / "kelvaro-sms-outbox.jsonl"; }
    // The code of the latest text to the number; empty when none was sent.
    std::string LatestSmsCode(const std::string& phone) const;

    // Runs SQL on the server's store in one transaction, for a test that seeds what no call of its
    // own could make (other players, their names and scores, referrals). The server keeps running;
    // its next reads see the change.
    void ExecuteSql(const std::string& sql);
    // The same with a session of its own on the server's store, whichever it is.
    void WithStore(const std::function<void(Server::SqlSession&)>& work) const;

    void AdvanceSeconds(std::int64_t seconds) { _clock->fetch_add(seconds * 1000); }
    // Stops this server and starts another on the same port, store, secret and clock.
    void Restart();
    // Stops the server and leaves the client as it is: its calls fail as a lost connection does.
    void Stop();
    // Starts the server again on the same port, store, secret and clock; the client finds it where it was.
    void Resume();

private:
    void StartServer();

    TempDirectory _folder;
    Server::ServerConfig _config;
    std::shared_ptr<std::atomic<std::int64_t>> _clock = std::make_shared<std::atomic<std::int64_t>>(StartMilliseconds);
    std::unique_ptr<Server::GameServer> _server;
};

// Runs the main-thread queue until the task is done; fails the test after the bound (real I/O).
template <class T>
T AwaitTask(const Engine::Task<T>& task, std::chrono::milliseconds bound = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        Engine::MainThreadQueue::Drain();
        if (task.IsCompleted() && Engine::MainThreadQueue::PendingCount() == 0) {
            return task.GetResult();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the task did not finish in time");
        }
        Engine::MainThreadQueue::WaitForPending(std::chrono::milliseconds(20));
    }
}

// The BackendError a task faulted with; fails the test when it did not fault with one.
template <class T>
Platform::Backend::BackendError FailureOf(const Engine::Task<T>& task)
{
    try {
        AwaitTask(task);
    } catch (const Platform::Backend::BackendError& error) {
        return error;
    }
    ADD_FAILURE() << "the task did not fail with a BackendError";
    return Platform::Backend::BackendError("none", "none");
}

} // namespace EngineTest
