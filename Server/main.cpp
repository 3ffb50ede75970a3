/*
 * Runs the server from its command line until a stop signal arrives, then stops it. The exit
 * status is 0 after help or a normal stop, 2 for a command line without a usable configuration,
 * and 1 when an exception ends the run.
 */
#include "Server/GameServer.h"
#include "Server/ServerCommandLine.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    const Server::ServerCommandLine::Result parsed = Server::ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::printf("%s\n", Server::ServerCommandLine::Usage().c_str());
        return EXIT_SUCCESS;
    }
    if (!parsed.config) {
        std::fprintf(stderr, "kelvaro-server: %s\n%s\n", parsed.error.c_str(), Server::ServerCommandLine::Usage().c_str());
        return 2;
    }
    // SIGTERM and SIGINT are taken by this thread alone, so the server threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before the server is built: a new thread inherits its creator's mask, and sigwait
    // needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        Server::GameServer server(*parsed.config);
        server.Start();
        std::printf("listening on %s\n", server.BaseUrl().c_str());
        // Into a pipe or file stdout is buffered, so the line would otherwise wait there.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
        std::fprintf(stderr, "kelvaro-server: stopped\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvaro-server: %s\n", error.what());
        return 1;
    }
    return EXIT_SUCCESS;
}
