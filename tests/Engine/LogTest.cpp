/*
 * Checks that a subscriber gets the level, message and trace of what is logged, also from another
 * thread, and nothing once it has unsubscribed. A logged exception arrives as an error with its
 * text as message and a trace that is not empty.
 */
#include "Engine/Base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Heard {
    Engine::LogLevel level;
    std::string message;
    std::string trace;
};

TEST(Log, SubscribersHearLinesFromAnyThreadUntilUnsubscribed)
{
    Engine::Log::SetEchoToStderr(false);
    std::mutex mutex;
    std::vector<Heard> heard;
    const int id = Engine::Log::Subscribe([&](Engine::LogLevel level, const std::string& message, const std::string& trace) {
        std::lock_guard lock(mutex);
        heard.push_back({level, message, trace});
    });
    // Joining at once fixes the order: the worker's line is heard[0] before the exception is
    // logged.
    std::thread([] { Engine::Log::Warning("[Test] from a worker"); }).join();
    Engine::Log::Exception(std::runtime_error("boom"));
    Engine::Log::Unsubscribe(id);
    Engine::Log::Info("[Test] unheard");
    Engine::Log::SetEchoToStderr(true);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(heard[0].message, "[Test] from a worker");
    EXPECT_EQ(heard[1].level, Engine::LogLevel::Error);
    EXPECT_EQ(heard[1].message, "boom");
    EXPECT_FALSE(heard[1].trace.empty());
}

} // namespace
