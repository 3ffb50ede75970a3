// syncTokenEarn over loopback against the embedded server and its SQLite store, many clients at
// once: throughput, and the latency of single calls (p50, p99 over every call of every client).
#include "Server/GameServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int Clients = 16;
constexpr int CallsPerClient = 2000;

std::filesystem::path BenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

Server::ServerConfig BenchConfig()
{
    Server::ServerConfig config;
    config.database = BenchFolder() / "bench.db";
    config.workerThreads = Clients + 4;
    return config;
}

Server::GameServer& SharedServer()
{
    static Server::GameServer server(BenchConfig());
    return server;
}

std::mutex LatencyMutex;
std::vector<double> Latencies;

std::string Nonce(int thread, int call)
{
    char text[33];
    std::snprintf(text, sizeof text, "%016x%016x", thread, call);
    return text;
}

void SyncTokenEarn(benchmark::State& state)
{
    Server::GameServer& server = SharedServer();
    httplib::Client client(server.BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const auto session = client.Post("/v1/auth/anonymous", "", "application/json");
    const std::string token = nlohmann::json::parse(session->body).at("idToken");
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};

    std::vector<double> mine;
    mine.reserve(CallsPerClient);
    int call = 0;
    for (auto _ : state) {
        const std::string body = nlohmann::json{{"data", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", Nonce(state.thread_index(), call++)}}}}.dump();
        const auto started = std::chrono::steady_clock::now();
        const auto reply = client.Post("/v1/functions/us-central1/syncTokenEarn", headers, body, "application/json");
        mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
        if (!reply || reply->status != 200) {
            state.SkipWithError("a call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    std::lock_guard lock(LatencyMutex);
    Latencies.insert(Latencies.end(), mine.begin(), mine.end());
}

BENCHMARK(SyncTokenEarn)->Threads(Clients)->Iterations(CallsPerClient)->UseRealTime()->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double>& values, double fraction)
{
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SharedServer().Start();
    benchmark::RunSpecifiedBenchmarks();
    if (!Latencies.empty()) {
        std::printf("syncTokenEarn latency over %zu calls of %d clients: p50 %.0f us, p99 %.0f us\n", Latencies.size(), Clients,
            Percentile(Latencies, 0.50), Percentile(Latencies, 0.99));
    }
    SharedServer().Stop();
    benchmark::Shutdown();
    return 0;
}
