/*
 * Starts programs with fork and execv and collects them with waitpid. A step that fails in the
 * child shows only in its wait status, because Start has returned the pid by then.
 */
#include "Support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>

namespace EngineTest {

namespace {

// Exit codes of a child that could not become the program.
constexpr int CannotChangeUser = 126;
constexpr int ParentAlreadyGone = 125;
constexpr int CannotRedirect = 124;
constexpr int CannotExec = 127;

} // namespace

pid_t ChildProcess::Start(const std::vector<std::string>& command, const Options& options)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    if (child == 0) {
        // The groups go first: after setuid the process would no longer have the right to change
        // them.
        if (options.user && (::setgroups(0, nullptr) != 0 || ::setgid(options.user->gid) != 0 || ::setuid(options.user->uid) != 0)) {
            ::_exit(CannotChangeUser);
        }
        // Set after the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, options.deathSignal);
        // A parent that died before the prctl call sends no signal, so the child looks once more
        // whether it still has the same parent.
        if (::getppid() != parent) {
            ::_exit(ParentAlreadyGone);
        }
        const int input = ::open("/dev/null", O_RDONLY);
        if (input < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(options.output, STDOUT_FILENO) < 0 || ::dup2(options.errors, STDERR_FILENO) < 0) {
            ::_exit(CannotRedirect);
        }
        ::execv(arguments.front(), arguments.data());
        ::_exit(CannotExec);
    }
    return child;
}

int ChildProcess::Wait(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool ChildProcess::HasExited(pid_t child)
{
    int status = 0;
    // A true answer also reaps the child, so asking again gives false, and Wait would have no
    // status left to collect.
    return ::waitpid(child, &status, WNOHANG) == child;
}

} // namespace EngineTest
