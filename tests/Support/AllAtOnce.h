#pragma once

#include "Support/WireClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace EngineTest {

// Runs the call on `count` threads released at once; returns each reply, a transport failure as
// status -1. The work gets its thread's index.
template <class Work>
std::vector<WireClient::Reply> AllAtOnce(int count, Work work)
{
    std::vector<WireClient::Reply> replies(static_cast<std::size_t>(count));
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            try {
                replies[static_cast<std::size_t>(i)] = work(i);
            } catch (const std::exception& error) {
                replies[static_cast<std::size_t>(i)] = {-1, {{"transport", error.what()}}};
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    return replies;
}

// How many of the replies `counted` says yes to. Every reply must be an answer (200); each answer's
// result goes to `counted`, which may check it further.
template <class Counted>
int CountResults(const std::vector<WireClient::Reply>& replies, Counted counted)
{
    int count = 0;
    for (const WireClient::Reply& reply : replies) {
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        if (reply.status == 200 && counted(reply.Result())) {
            ++count;
        }
    }
    return count;
}

} // namespace EngineTest
