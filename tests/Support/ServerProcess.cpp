/*
 * Launches the server binary with port 0 and learns the real address from the first line it
 * prints, so the constructor returns only once the server listens. Port is cut from that same
 * address. Kill and SignalAndWait both reap the process and set _pid to -1, which tells the
 * destructor there is nothing left to stop; neither may be called again after that.
 */
#include "Support/ServerProcess.h"

#include "Support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace EngineTest {

namespace {

constexpr const char* ListeningPrefix = "listening on ";
constexpr auto ExitPoll = std::chrono::milliseconds(10);

} // namespace

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& options)
{
    int out[2];
    // Close-on-exec keeps the pipe out of other child processes; one holding the write end would
    // stop the read below from seeing end of file.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> command = {binary, "--port", "0"};
    command.insert(command.end(), options.begin(), options.end());
    try {
        ChildProcess::Options options;
        options.output = out[1];
        _pid = ChildProcess::Start(command, options);
    } catch (...) {
        ::close(out[0]);
        ::close(out[1]);
        throw;
    }
    ::close(out[1]);
    // The read end stays open for the object's whole life, so later output from the server does
    // not hit a closed pipe.
    _output = ::fdopen(out[0], "r");
    // The first line names the address; a server that cannot start says why on stderr and exits.
    char line[256] = {};
    // Blocks until a line or end of file. With the parent's write end closed, a server that exits
    // silently gives end of file, and so an empty string.
    const std::string first = std::fgets(line, sizeof line, _output) != nullptr ? line : "";
    if (first.rfind(ListeningPrefix, 0) != 0) {
        // The destructor does not run for a constructor that throws, so the process and the stream
        // are released here.
        Kill(SIGKILL);
        std::fclose(_output);
        throw std::runtime_error("kelvaro-server did not start" + (first.empty() ? std::string() : ": " + first));
    }
    const std::size_t prefix = std::string(ListeningPrefix).size();
    // Strips the prefix and the line ending: "listening on x:8080" plus a newline has its last
    // kept character at 18, and 18 + 1 - 13 leaves the 6 characters "x:8080".
    _url = first.substr(prefix, first.find_last_not_of("\r\n") + 1 - prefix);
}

ServerProcess::~ServerProcess()
{
    if (_pid > 0) {
        Kill(SIGKILL);
    }
    std::fclose(_output);
}

int ServerProcess::Kill(int signal)
{
    ::kill(_pid, signal);
    const int status = ChildProcess::Wait(_pid);
    _pid = -1;
    return status;
}

std::optional<int> ServerProcess::SignalAndWait(int signal, std::chrono::milliseconds bound)
{
    ::kill(_pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    // waitpid gives 0 while the process still runs. The check comes before the deadline, so even a
    // bound of zero looks once.
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // _pid is kept, so the caller can send a stronger signal and the destructor still
            // kills the process.
            return std::nullopt;
        }
        std::this_thread::sleep_for(ExitPoll);
    }
    _pid = -1;
    return status;
}

// Searches from the end because the scheme of a URL has a colon too.
int ServerProcess::Port() const { return std::stoi(_url.substr(_url.rfind(':') + 1)); }

} // namespace EngineTest
