// syncTokenEarn over loopback against the embedded server and its SQLite store, with the shipped
// settings, 16 and 64 keep-alive clients at once: throughput, the latency of single calls (p50, p99
// over every call of every client) and how evenly the clients were served. Every client is a new
// account whose earns alternate between two reasons and stay within their daily caps, so every
// call is credited (a store write), as an honest player's are.
#include "Server/GameServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Within both daily caps (200 missions, 200 level-ups) when the two alternate.
constexpr int CallsPerClient = 400;

std::filesystem::path BenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

Server::GameServer& SharedServer()
{
    static Server::GameServer server([] {
        Server::ServerConfig config;
        config.database = BenchFolder() / "bench.db";
        // Every client of the bench signs in from the one loopback address.
        config.accountsPerCallerPerHour = 1000;
        return config;
    }());
    return server;
}

// Per client count: every call's latency, and each client's whole run, in microseconds.
struct Measured {
    std::vector<double> calls;
    std::vector<double> clients;
};
std::mutex MeasuredMutex;
std::map<int, Measured> MeasuredByClients;

std::string Nonce(int thread, int call)
{
    char text[33];
    std::snprintf(text, sizeof text, "%016x%016x", thread, call);
    return text;
}

std::string EarnBody(int thread, int call)
{
    const bool mission = call % 2 == 0;
    return nlohmann::json{{"data", {{"reason", mission ? "mission" : "level_up"}, {"amount", mission ? 100 : 200}, {"clientNonce", Nonce(thread, call)}}}}.dump();
}

double Microseconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

void SyncTokenEarn(benchmark::State& state)
{
    httplib::Client client(SharedServer().BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // A server that leaves a client unanswered fails the run rather than measuring the others.
    const auto session = client.Post("/v1/auth/anonymous", "", "application/json");
    const bool signedIn = session && session->status == 200;
    if (!signedIn) {
        state.SkipWithError("a client got no session");
    }
    const std::string token = signedIn ? nlohmann::json::parse(session->body).at("idToken").get<std::string>() : std::string();
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};

    std::vector<double> mine;
    mine.reserve(CallsPerClient);
    int call = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::string body = EarnBody(state.thread_index(), call++);
        const auto started = std::chrono::steady_clock::now();
        const auto reply = client.Post("/v1/functions/us-central1/syncTokenEarn", headers, body, "application/json");
        mine.push_back(Microseconds(std::chrono::steady_clock::now() - started));
        if (!reply || reply->status != 200 || nlohmann::json::parse(reply->body)["result"]["credited"] == 0) {
            state.SkipWithError("a call failed or was not credited");
            break;
        }
    }
    const double whole = Microseconds(std::chrono::steady_clock::now() - began);
    state.SetItemsProcessed(state.iterations());
    std::lock_guard lock(MeasuredMutex);
    Measured& measured = MeasuredByClients[state.threads()];
    measured.calls.insert(measured.calls.end(), mine.begin(), mine.end());
    measured.clients.push_back(whole);
}

BENCHMARK(SyncTokenEarn)->Threads(16)->Threads(64)->Iterations(CallsPerClient)->UseRealTime()->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double>& values, double fraction)
{
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void PrintLatencies()
{
    for (auto& [clients, measured] : MeasuredByClients) {
        if (measured.calls.empty()) {
            continue;
        }
        const auto [fastest, slowest] = std::minmax_element(measured.clients.begin(), measured.clients.end());
        std::printf("syncTokenEarn, %d clients, %zu calls: p50 %.0f us, p99 %.0f us, max %.0f us; slowest client %.2f x the fastest\n", clients,
            measured.calls.size(), Percentile(measured.calls, 0.50), Percentile(measured.calls, 0.99),
            *std::max_element(measured.calls.begin(), measured.calls.end()), *slowest / *fastest);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SharedServer().Start();
    benchmark::RunSpecifiedBenchmarks();
    PrintLatencies();
    SharedServer().Stop();
    benchmark::Shutdown();
    return 0;
}
