#pragma once

#include "Support/WireClient.h"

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

} // namespace EngineTest
