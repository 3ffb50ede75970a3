// syncTokenEarn over loopback against 1, 2 and 4 kelvaro-server processes on one PostgreSQL database,
// 64 keep-alive clients taking the processes in turn as a load balancer would spread them: throughput,
// the latency of single calls and how evenly the clients were served, per process count (EarnLoad).
// The database is a throwaway cluster that keeps PostgreSQL's durable defaults (fsync and
// synchronous_commit on), so every answered earn is on disk, as in a real fleet.
#include "EarnLoad.h"

#include "Support/PostgresCluster.h"
#include "Support/ServerProcess.h"
#include "Support/TempDirectory.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Clients = 64;
// One address may make 20 accounts an hour: the clients come from eight loopback addresses.
constexpr int SourceAddresses = 8;

struct Fleet {
    std::optional<EngineTest::PostgresCluster> cluster;
    EngineTest::TempDirectory folder;
    std::vector<std::unique_ptr<EngineTest::ServerProcess>> processes;
};

Fleet& TheFleet()
{
    static Fleet fleet;
    return fleet;
}

// Runs on the program's main thread before the clients start, so the processes, which die with the
// thread that started them, live until the run's teardown. Each run has a fresh database.
void StartFleet(const benchmark::State& state)
{
    Fleet& fleet = TheFleet();
    const std::vector<std::string> options = {
        "--db", fleet.cluster->NewDatabase(), "--secret-file", (fleet.folder.Path() / "kelvaro-server.key").string(), "--quiet"};
    for (int i = 0; i < state.range(0); ++i) {
        fleet.processes.push_back(std::make_unique<EngineTest::ServerProcess>(KELVARO_SERVER_BINARY, options));
    }
}

void StopFleet(const benchmark::State&) { TheFleet().processes.clear(); }

void SyncTokenEarnFleet(benchmark::State& state)
{
    const auto& processes = TheFleet().processes;
    const std::size_t client = static_cast<std::size_t>(state.thread_index());
    const std::string source = "127.0.0." + std::to_string(10 + client % SourceAddresses);
    const std::string processCount = state.range(0) == 1 ? "1 process" : std::to_string(state.range(0)) + " processes";
    const std::string group = processCount + ", " + std::to_string(Clients) + " clients";
    EarnLoad::Run(state, processes[client % processes.size()]->Url(), group, source);
}

BENCHMARK(SyncTokenEarnFleet)
    ->ArgName("processes")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Threads(Clients)
    ->Iterations(EarnLoad::CallsPerClient)
    ->Setup(StartFleet)
    ->Teardown(StopFleet)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        TheFleet().cluster.emplace(EngineTest::PostgresCluster::Durability::OnDisk);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PostgreSQL cannot run here: %s\n", error.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    EarnLoad::PrintLatencies();
    benchmark::Shutdown();
    return 0;
}
