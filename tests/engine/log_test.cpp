/*
 * Sends the shared logger to a file and then to a callback, and checks which messages each one
 * receives.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/TestSupport.h"

using engine::Log;
using engine::LogLevel;

TEST(Log, GoesToAFileOrACallbackAboveTheMinimumLevel) {
    testsupport::TempDir dir;
    auto path = (dir / "module.log").string();
    ASSERT_TRUE(Log::toFile(path));
    Log::setMinimumLevel(LogLevel::Info);
    Log::debug("hidden");
    Log::warning("careful");
    Log::error("broken");
    std::vector<std::pair<LogLevel, std::string>> got;
    Log::toCallback([&](LogLevel l, std::string_view t) { got.emplace_back(l, std::string(t)); });
    Log::info("to the callback");
    // These settings outlast the test, so the level is set again and the callback, which captures
    // the local got, is replaced before got goes away.
    Log::setMinimumLevel(LogLevel::Debug);
    Log::toStderr();
    EXPECT_EQ(testsupport::readFile(path), "[warning] careful\n[error] broken\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, LogLevel::Info);
    EXPECT_EQ(got[0].second, "to the callback");
    EXPECT_FALSE(Log::toFile((dir / "no/such/folder/x.log").string()));
}
