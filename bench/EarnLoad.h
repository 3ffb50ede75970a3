#pragma once

// syncTokenEarn from keep-alive clients, as the server benchmarks load a server. Every client is a new
// account whose earns alternate between two reasons and stay within their daily caps, so every call
// is credited (a store write), as an honest player's are. A server that leaves a call unanswered or
// uncredited, or a balance that is not the sum of its credits, fails the run rather than measuring
// the others.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class EarnLoad {
public:
    // Within both daily caps (200 missions, 200 level-ups) when the two alternate.
    static constexpr int CallsPerClient = 400;

    // One client's run, its latencies gathered under `group`. A source address of its own keeps the
    // accounts made from one address within the server's limit.
    static void Run(benchmark::State& state, const std::string& baseUrl, const std::string& group, const std::string& sourceAddress = {})
    {
        httplib::Client client(baseUrl);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        if (!sourceAddress.empty()) {
            client.set_interface(sourceAddress);
        }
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
        std::int64_t credited = 0;
        const auto began = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const std::string body = EarnBody(state.thread_index(), call++);
            const auto started = std::chrono::steady_clock::now();
            const auto reply = client.Post("/v1/functions/us-central1/syncTokenEarn", headers, body, "application/json");
            mine.push_back(Microseconds(std::chrono::steady_clock::now() - started));
            const std::int64_t amount = reply && reply->status == 200 ? nlohmann::json::parse(reply->body)["result"].value("credited", 0) : 0;
            if (amount == 0) {
                state.SkipWithError("a call failed or was not credited");
                break;
            }
            credited += amount;
        }
        const double whole = Microseconds(std::chrono::steady_clock::now() - began);
        // Outside the timing: the balance must be the sum of what the answers credited, each earn once.
        if (!state.error_occurred() && Balance(client, headers) != credited) {
            state.SkipWithError("a balance is not the sum of its credited earns");
        }
        state.SetItemsProcessed(state.iterations());
        std::lock_guard lock(Mutex());
        Measured& measured = Groups()[group];
        measured.calls.insert(measured.calls.end(), mine.begin(), mine.end());
        measured.clients.push_back(whole);
    }

    // Per group, the latency of single calls (p50, p99, max over every call of every client) and how
    // evenly its clients were served.
    static void PrintLatencies()
    {
        for (auto& [group, measured] : Groups()) {
            if (measured.calls.empty()) {
                continue;
            }
            const auto [fastest, slowest] = std::minmax_element(measured.clients.begin(), measured.clients.end());
            std::printf("syncTokenEarn, %s, %zu calls: p50 %.0f us, p99 %.0f us, max %.0f us; slowest client %.2f x the fastest\n", group.c_str(),
                measured.calls.size(), Percentile(measured.calls, 0.50), Percentile(measured.calls, 0.99),
                *std::max_element(measured.calls.begin(), measured.calls.end()), *slowest / *fastest);
        }
    }

private:
    static std::int64_t Balance(httplib::Client& client, const httplib::Headers& headers)
    {
        const auto reply = client.Post("/v1/functions/us-central1/getUserState", headers, R"({"data": {}})", "application/json");
        return reply && reply->status == 200 ? nlohmann::json::parse(reply->body)["result"].value("tokenBalance", std::int64_t{-1}) : -1;
    }

    // Every call's latency, and each client's whole run, in microseconds.
    struct Measured {
        std::vector<double> calls;
        std::vector<double> clients;
    };

    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static std::map<std::string, Measured>& Groups()
    {
        static std::map<std::string, Measured> groups;
        return groups;
    }

    static std::string EarnBody(int thread, int call)
    {
        char nonce[33];
        std::snprintf(nonce, sizeof nonce, "%016x%016x", thread, call);
        const bool mission = call % 2 == 0;
        return nlohmann::json{{"data", {{"reason", mission ? "mission" : "level_up"}, {"amount", mission ? 100 : 200}, {"clientNonce", nonce}}}}.dump();
    }

    static double Microseconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

    static double Percentile(std::vector<double>& values, double fraction)
    {
        const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
        return values[at];
    }
};
