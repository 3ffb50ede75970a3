/*
 * Runs a private PostgreSQL server for the tests. Construction goes through Initialise, which
 * fills a data folder with initdb, then StartServer, which tries free ports until TryStart sees
 * the server answer. Only then are _server and _port set, and NewDatabase and UrlOf depend on that
 * port. Shared and Unavailable both read the one result kept by Started, so whichever is called
 * first pays for the start. Both programs are launched through Spawn, and their log files supply
 * the text of the errors thrown here.
 */
#include "Support/PostgresCluster.h"

#include "Server/PostgresConnection.h"
#include "Support/ChildProcess.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace EngineTest {

namespace {

namespace fs = std::filesystem;

constexpr const char* Superuser = "kelvaro";
constexpr const char* InstallRoot = "/usr/lib/postgresql";
constexpr int StartTries = 5;
constexpr auto StartBound = std::chrono::seconds(60);
constexpr auto ReadyPoll = std::chrono::milliseconds(20);

// PostgreSQL will not run as root: then the cluster belongs to "nobody". Empty: the cluster runs as
// the current user.
std::optional<ChildProcess::User> ClusterUser()
{
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    // The lookup is needed because the server has to run under a numeric user and group id, and
    // these differ between systems.
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        throw std::runtime_error("running as root and there is no user \"nobody\" to run the server as");
    }
    return ChildProcess::User{nobody->pw_uid, nobody->pw_gid};
}

// The newest installed version's folder of server programs.
fs::path ServerPrograms()
{
    std::vector<fs::path> found;
    // With the error code a missing install root gives an empty loop, and so the clear message
    // below, instead of a filesystem exception.
    std::error_code missing;
    for (const fs::directory_entry& version : fs::directory_iterator(InstallRoot, missing)) {
        // Both programs are required, since a version folder may hold only client tools.
        if (fs::exists(version.path() / "bin" / "initdb") && fs::exists(version.path() / "bin" / "postgres")) {
            found.push_back(version.path() / "bin");
        }
    }
    if (found.empty()) {
        throw std::runtime_error(std::string("no PostgreSQL server programs under ") + InstallRoot);
    }
    // Versions compare as numbers: 9 sorts before 16, while as text "9" would come last and be
    // picked. Each folder name kept above must begin with a number, or std::stoi throws.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

// Binds to port 0, which makes the kernel choose an unused port, and reads the choice back with
// getsockname. The probe is closed before returning, so the port is free but not reserved;
// StartServer copes with losing it by trying another.
int FreeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!bound) {
        throw std::runtime_error("cannot find a free loopback port");
    }
    return ntohs(address.sin_port);
}

// Starts the program as the cluster's user, its output appended to the log.
pid_t Spawn(const std::vector<std::string>& command, const fs::path& log)
{
    // Append mode keeps the output of earlier tries in server.log when StartServer starts the
    // server again.
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (output < 0) {
        throw std::runtime_error("cannot write " + log.string());
    }
    // SIGQUIT is PostgreSQL's immediate shutdown, so a server whose parent is gone quits without
    // waiting for its clients.
    const pid_t child = ChildProcess::Start(command, {.output = output, .errors = output, .user = ClusterUser(), .deathSignal = SIGQUIT});
    ::close(output);
    return child;
}

// Waits for the child, which also reaps it. A child ended by a signal gives -1, so a caller that
// compares with 0 counts it as a failure.
int ExitStatus(pid_t child)
{
    const int status = ChildProcess::Wait(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last line that is not empty, as that is where a failing program usually gives its reason. A
// log that cannot be opened reads as "no output".
std::string LastLine(const fs::path& log)
{
    std::ifstream in(log);
    std::string line;
    std::string last = "no output";
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

} // namespace

// Outcome of the one shared start: a running cluster, or a null pointer with the reason beside it.
struct PostgresCluster::SharedState {
    std::unique_ptr<PostgresCluster> cluster;
    std::string unavailable;
};

PostgresCluster::SharedState& PostgresCluster::Started()
{
    // A function-local static is initialised once, even with several threads calling, so a failed
    // start is remembered and neither retried nor reported twice. Its destruction at program exit
    // stops the server.
    static SharedState shared = [] {
        SharedState started;
        try {
            started.cluster = std::make_unique<PostgresCluster>(Durability::Skipped);
        } catch (const std::exception& error) {
            started.unavailable = error.what();
            std::cerr << "PostgreSQL cannot run here (" << started.unavailable << "): the PostgreSQL half of the store tests is skipped\n";
        }
        return started;
    }();
    return shared;
}

PostgresCluster* PostgresCluster::Shared() { return Started().cluster.get(); }

const std::string& PostgresCluster::Unavailable() { return Started().unavailable; }

// If either step throws, the destructor does not run, but _folder is already built and still
// removes itself. TryStart therefore has to end its own server before it throws.
PostgresCluster::PostgresCluster(Durability durability) : _durability(durability)
{
    Initialise();
    StartServer();
}

PostgresCluster::~PostgresCluster()
{
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    if (_server > 0) {
        ::kill(_server, SIGQUIT);
        // Waiting here means the server is gone before _folder, destroyed after this body, deletes
        // the files it was using.
        ExitStatus(_server);
    }
}

void PostgresCluster::Initialise()
{
    const std::optional<ChildProcess::User> user = ClusterUser();
    // mkdtemp makes the folder accessible to its creator alone, so under root it must change owner
    // before initdb can write in it.
    if (user && ::chown(_folder.Path().c_str(), user->uid, user->gid) != 0) {
        throw std::runtime_error("cannot hand the cluster's folder to its user");
    }
    const fs::path log = _folder.Path() / "initdb.log";
    // Trust authentication is why the URLs carry no password, and the superuser named here is the
    // role they log in with. Skipping the sync is fine for data that is thrown away.
    const std::vector<std::string> command = {(ServerPrograms() / "initdb").string(), "-D", (_folder.Path() / "data").string(), "-U", Superuser,
        "-A", "trust", "-E", "UTF8", "--no-locale", "--no-sync", "--no-instructions"};
    if (ExitStatus(Spawn(command, log)) != 0) {
        throw std::runtime_error("initdb failed: " + LastLine(log));
    }
}

// Every try asks for a new port, as the last one may have been taken between the probe and the
// server's own bind. Only a server that exits leads to another try; the time-out in TryStart
// throws and ends the loop at once.
void PostgresCluster::StartServer()
{
    for (int attempt = 0; attempt < StartTries; ++attempt) {
        if (TryStart(FreeLoopbackPort())) {
            return;
        }
    }
    throw std::runtime_error("the server did not start: " + LastLine(_folder.Path() / "server.log"));
}

// False when the server stopped on its own (another program took the port meanwhile); it makes its
// socket file only once it holds the port.
bool PostgresCluster::TryStart(int port)
{
    // The socket goes into the cluster's own folder, where its user may write and no other cluster
    // puts one.
    std::vector<std::string> command = {(ServerPrograms() / "postgres").string(), "-D", (_folder.Path() / "data").string(), "-p",
        std::to_string(port), "-k", _folder.Path().string(), "-c", "listen_addresses=127.0.0.1", "-c", "max_connections=100"};
    // Both branches spell out the durability settings, so initdb's configuration file does not
    // decide them.
    const std::vector<std::string> settings = _durability == Durability::Skipped
        ? std::vector<std::string>{"-c", "fsync=off", "-c", "synchronous_commit=off", "-c", "full_page_writes=off", "-c", "shared_buffers=16MB"}
        : std::vector<std::string>{"-c", "fsync=on", "-c", "synchronous_commit=on", "-c", "full_page_writes=on"};
    command.insert(command.end(), settings.begin(), settings.end());
    const pid_t server = Spawn(command, _folder.Path() / "server.log");
    // Through the socket in our own folder: on the loopback port, a cluster another test program
    // started there meanwhile would answer for ours.
    const std::string probe = "host=" + _folder.Path().string() + " port=" + std::to_string(port) + " dbname=postgres user=" + Superuser;
    // The steady clock keeps the bound right when the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + StartBound;
    while (std::chrono::steady_clock::now() < deadline) {
        // A host that begins with a slash makes libpq use the Unix socket in that folder. PQping
        // reports OK only once the server accepts connections, so a server still starting up is
        // polled again.
        if (::PQping(probe.c_str()) == PQPING_OK) {
            _server = server;
            _port = port;
            return true;
        }
        // Any exit counts, not just a lost port: a setting the server rejects uses up all five
        // tries before StartServer reports the log's last line.
        if (ChildProcess::HasExited(server)) {
            return false;
        }
        std::this_thread::sleep_for(ReadyPoll);
    }
    ::kill(server, SIGQUIT);
    // Reaped before throwing, because _server is still unset and the folder is removed as the
    // constructor unwinds.
    ExitStatus(server);
    throw std::runtime_error("the server did not answer within a minute: " + LastLine(_folder.Path() / "server.log"));
}

// Numbers the databases from 1, so the first is kelvaro_test_1. They are not dropped one by one
// but go with the folder.
std::string PostgresCluster::NewDatabase()
{
    const std::string name = "kelvaro_test_" + std::to_string(++_databases);
    // CREATE DATABASE needs a connection to some existing database; initdb always makes
    // "postgres". The name is built from a fixed prefix and a counter, so it needs no quoting.
    Server::PostgresConnection(UrlOf("postgres")).Execute("CREATE DATABASE " + name);
    return UrlOf(name);
}

// Goes over TCP, unlike the readiness probe. With port 40001 and database kelvaro_test_1 the URL
// ends in ":40001/kelvaro_test_1"; before TryStart succeeds the port would be 0.
std::string PostgresCluster::UrlOf(const std::string& database) const
{
    return "postgresql://" + std::string(Superuser) + "@127.0.0.1:" + std::to_string(_port) + "/" + database;
}

} // namespace EngineTest
