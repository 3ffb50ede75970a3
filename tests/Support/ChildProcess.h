#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace EngineTest {

// Programs a test or benchmark starts itself: run without a shell, and sent a signal when the thread
// that started them ends, so a program stopped by a time-out leaves none behind.
class ChildProcess {
public:
    // Another user to run as (a program that refuses root).
    struct User {
        uid_t uid = 0;
        gid_t gid = 0;
    };

    struct Options {
        // Descriptors of this process the child writes to; its input is /dev/null.
        int output = STDOUT_FILENO;
        int errors = STDERR_FILENO;
        std::optional<User> user;
        // What the child gets when the starting thread ends.
        int deathSignal = SIGKILL;
    };

    // The child's pid. Everything it needs is made before fork: between fork and exec it only makes
    // system calls.
    static pid_t Start(const std::vector<std::string>& command, const Options& options);
    // Waits for the child to end: its wait status.
    static int Wait(pid_t child);
    static bool HasExited(pid_t child);
};

} // namespace EngineTest
