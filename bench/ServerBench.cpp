// syncTokenEarn over loopback against the embedded server and its SQLite store, with the shipped
// settings, 16 and 64 keep-alive clients at once: throughput, the latency of single calls and how
// evenly the clients were served (EarnLoad).
#include "EarnLoad.h"

#include "Server/GameServer.h"
#include "Support/TempDirectory.h"

namespace {

Server::GameServer& SharedServer()
{
    // Made before the server, so it is removed after it.
    static const EngineTest::TempDirectory folder;
    static Server::GameServer server([] {
        Server::ServerConfig config;
        config.database = folder.Path() / "bench.db";
        // Every client of the bench signs in from the one loopback address.
        config.accountsPerCallerPerHour = 1000;
        return config;
    }());
    return server;
}

void SyncTokenEarn(benchmark::State& state)
{
    EarnLoad::Run(state, SharedServer().BaseUrl(), std::to_string(state.threads()) + " clients");
}

BENCHMARK(SyncTokenEarn)->Threads(16)->Threads(64)->Iterations(EarnLoad::CallsPerClient)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SharedServer().Start();
    benchmark::RunSpecifiedBenchmarks();
    EarnLoad::PrintLatencies();
    SharedServer().Stop();
    benchmark::Shutdown();
    return 0;
}
