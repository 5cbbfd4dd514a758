/*
 * Checks that engine log messages are routed to the warning or exception event by their type. The
 * events are static and outlive a test, so each test ends its subscriptions with Shutdown before
 * the locals captured by its callbacks disappear.
 */
#include "foundation/core/EngineLog.h"
#include "foundation/async/VantorExceptionDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

TEST(VantorExceptionDispatcherTest, EngineLogTypesReachTheirEvent)
{
    std::vector<std::string> warnings;
    std::vector<std::string> exceptions;
    VantorExceptionDispatcher::OnWarnings().Subscribe(
        [&](std::string_view condition, std::string_view) { warnings.emplace_back(condition); });
    VantorExceptionDispatcher::OnException().Subscribe([&](std::string_view condition, std::string_view stack) {
        exceptions.push_back(std::string(condition) + "|" + std::string(stack));
    });

    // Warnings, errors and asserts share one event, a plain log reaches neither, and an exception
    // also passes on its stack text.
    EngineLog::LogWarning("w");
    EngineLog::LogError("e");
    EngineLog::Write(EngineLog::LogType::Assert, "a");
    EngineLog::Log("plain");
    EngineLog::LogException("x", "at f()");

    EXPECT_EQ(warnings, (std::vector<std::string>{"w", "e", "a"}));
    EXPECT_EQ(exceptions, std::vector<std::string>{"x|at f()"});

    std::thread other([] { EngineLog::LogException("from worker", ""); });
    // Joining first makes it valid to read the vector, which the callback changed on the logging
    // thread.
    other.join();
    EXPECT_EQ(exceptions.size(), 2u);

    VantorExceptionDispatcher::Shutdown();
    EngineLog::LogWarning("after shutdown");
    EngineLog::LogException("after shutdown", "");
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(exceptions.size(), 2u);
}

TEST(VantorExceptionDispatcherTest, AFailingCallbackDoesNotFailTheWriter)
{
    VantorExceptionDispatcher::OnException().Subscribe(
        [](std::string_view, std::string_view) { throw std::runtime_error("hook failed"); });
    // The subscriber's exception must stop inside the dispatcher, so that code which merely logs
    // does not fail.
    EXPECT_NO_THROW(EngineLog::LogException("uncaught", ""));
    VantorExceptionDispatcher::Shutdown();
}

} // namespace
} // namespace qel
