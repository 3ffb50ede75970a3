#pragma once

#include "Support/TempDirectory.h"

#include <string>
#include <sys/types.h>

namespace EngineTest {

// A throwaway PostgreSQL cluster for one test or benchmark program: initdb in a temporary folder,
// the server on a free loopback port, both run as an unprivileged user when the tests run as root
// (PostgreSQL refuses root). Started on first use and stopped when the program ends; the server also dies with
// the thread that started it (the test's own), so a program killed by a time-out leaves none behind.
class PostgresCluster {
public:
    // Whether a commit waits for the disk: the tests' cluster skips it for speed; a benchmark's keeps
    // PostgreSQL's defaults, so its figures are those of a real deployment.
    enum class Durability { Skipped, OnDisk };

    // The program's cluster; null where PostgreSQL cannot run here, after saying why in one line.
    static PostgresCluster* Shared();
    // Why Shared() is null; empty when the cluster runs.
    static const std::string& Unavailable();

    // A cluster of its own; throws where PostgreSQL cannot run.
    explicit PostgresCluster(Durability durability);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A fresh, empty database of its own on the cluster: its URL.
    std::string NewDatabase();

private:
    struct SharedState;
    static SharedState& Started();

    std::string UrlOf(const std::string& database) const;
    void Initialise();
    void StartServer();
    bool TryStart(int port);

    Durability _durability;
    TempDirectory _folder;
    pid_t _server = -1;
    int _port = 0;
    int _databases = 0;
};

} // namespace EngineTest
