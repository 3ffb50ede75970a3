#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace EngineTest {

// kelvaro-server run as its own process, as the README runs it, on a free port. Killed when the
// object goes, or with the thread that started it.
class ServerProcess {
public:
    // The options after "--port 0"; returns once the server listens.
    ServerProcess(const std::string& binary, const std::vector<std::string>& options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Sends the signal and waits: the wait status.
    int Kill(int signal);
    // The wait status, or none when the process is still running once the bound has passed.
    std::optional<int> SignalAndWait(int signal, std::chrono::milliseconds bound);

    const std::string& Url() const { return _url; }
    int Port() const;

private:
    pid_t _pid = -1;
    FILE* _output = nullptr;
    std::string _url;
};

} // namespace EngineTest
