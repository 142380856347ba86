#include "vyr/core/logging.h"

#include <memory>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/ostream_sink.h>

#include "vyr/core/cvar/flags.h"
#include "vyr/core/filesystem.h"

namespace vyr {
namespace {

using ::testing::HasSubstr;

TEST(Logging, CategoriesAreRegisteredOnceAndLogWithTheirSourceLocation) {
  const LogCategoryId core = RegisterLogCategory("core");
  EXPECT_EQ(RegisterLogCategory("core").value, core.value);
  EXPECT_NE(RegisterLogCategory("other").value, core.value);
  EXPECT_EQ(GetLoggerRaw(LogCategoryId{}), nullptr);
  EXPECT_EQ(GetLoggerRaw(LogCategoryId{1000}), nullptr);

  spdlog::logger* logger = GetLoggerRaw(core);
  ASSERT_NE(logger, nullptr);
  std::ostringstream stream;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(stream);
  sink->set_pattern("[%l] [%n] %v (%s:%#)");
  logger->sinks().push_back(sink);
  VYR_LOG(core, spdlog::level::info, "Launcher: {}", 42);
  const int line = __LINE__ - 1;
  logger->sinks().pop_back();
  EXPECT_EQ(stream.str(), "[info] [core] Launcher: 42 (logging_test.cpp:" + std::to_string(line) +
                              ")" + spdlog::details::os::default_eol);
}

TEST(Logging, LevelFlagFiltersAndSkipsTheArguments) {
  const LogCategoryId core = RegisterLogCategory("core");
  std::string error;
  ASSERT_TRUE(cvar::SetFlag("log_level", "error", error));
  EXPECT_FALSE(cvar::SetFlag("log_level", "loud", error));
  InitLoggingEarly();
  EXPECT_EQ(cvar::GetFlagInfo("log_level")->getter(), "error");
  EXPECT_EQ(cvar::GetFlagInfo("log_level")->default_text, "info");
  int evaluated = 0;
  VYR_LOG(core, spdlog::level::warn, "{}", ++evaluated);
  EXPECT_EQ(evaluated, 0);
  ASSERT_TRUE(cvar::SetFlag("log_level", "info", error));
  InitLoggingEarly();
  EXPECT_EQ(GetLoggerRaw(core)->level(), spdlog::level::info);
}

TEST(Filesystem, ExecutableFolderHoldsTheTestProgram) {
  const std::filesystem::path folder = filesystem::GetExecutableFolder();
#ifdef _WIN32
  EXPECT_TRUE(std::filesystem::exists(folder / "vyr_core_tests.exe"));
#else
  EXPECT_TRUE(std::filesystem::exists(folder / "vyr_core_tests"));
#endif
}

}  // namespace
}  // namespace vyr
