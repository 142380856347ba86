/*
 * Tests log categories, the VYR_LOG macro, the log_level flag, the escaping of control bytes in
 * messages, and GetExecutableFolder. Each logging test pushes an ostream sink onto a category's
 * spdlog logger, logs once and pops the sink. It then compares the captured text, including
 * spdlog's platform line ending.
 */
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
  // Registering a name again returns the same id. A default-constructed id and an id of 1000 with
  // no category behind it both give no logger.
  EXPECT_EQ(RegisterLogCategory("core").value, core.value);
  EXPECT_NE(RegisterLogCategory("other").value, core.value);
  EXPECT_EQ(GetLoggerRaw(LogCategoryId{}), nullptr);
  EXPECT_EQ(GetLoggerRaw(LogCategoryId{1000}), nullptr);

  spdlog::logger* logger = GetLoggerRaw(core);
  ASSERT_NE(logger, nullptr);
  std::ostringstream stream;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(stream);
  // The pattern adds the source file and line, so the check proves VYR_LOG passes its call site.
  sink->set_pattern("[%l] [%n] %v (%s:%#)");
  logger->sinks().push_back(sink);
  VYR_LOG(core, spdlog::level::info, "Launcher: {}", 42);
  // __LINE__ - 1 is the VYR_LOG line, so the two lines must stay adjacent.
  const int line = __LINE__ - 1;
  // Popping the sink before stream leaves scope keeps the shared logger from writing to a dead
  // stream.
  logger->sinks().pop_back();
  EXPECT_EQ(stream.str(), "[info] [core] Launcher: 42 (logging_test.cpp:" + std::to_string(line) +
                              ")" + spdlog::details::os::default_eol);
}

TEST(Logging, LevelFlagFiltersAndSkipsTheArguments) {
  const LogCategoryId core = RegisterLogCategory("core");
  std::string error;
  ASSERT_TRUE(cvar::SetFlag("log_level", "error", error));
  EXPECT_FALSE(cvar::SetFlag("log_level", "loud", error));
  // InitLoggingEarly applies log_level to the loggers; the refused "loud" left it at "error".
  InitLoggingEarly();
  EXPECT_EQ(cvar::GetFlagInfo("log_level")->getter(), "error");
  EXPECT_EQ(cvar::GetFlagInfo("log_level")->default_text, "info");
  int evaluated = 0;
  // warn is below error, so VYR_LOG skips its arguments and ++evaluated never runs.
  VYR_LOG(core, spdlog::level::warn, "{}", ++evaluated);
  EXPECT_EQ(evaluated, 0);
  // Setting info back leaves the shared loggers at the flag's default for later tests.
  ASSERT_TRUE(cvar::SetFlag("log_level", "info", error));
  InitLoggingEarly();
  EXPECT_EQ(GetLoggerRaw(core)->level(), spdlog::level::info);
}

TEST(Logging, ControlCharactersAreWrittenOutBeforeAnySink) {
  struct Case {
    const char* name;
    std::string message, logged;
  };
  const Case cases[] = {
      {"plain", "Launcher: unknown kind 'toggle'", "Launcher: unknown kind 'toggle'"},
      {"title sequence", "kind '\x1b]0;INJECTED\x07'", "kind '\\x1b]0;INJECTED\\x07'"},
      {"CSI hides text", "\x1b[8mhidden\x1b[0m", "\\x1b[8mhidden\\x1b[0m"},
      {"C0 ends", std::string("\0nul\x1f", 5), "\\x00nul\\x1f"},
      {"line breaks and tab", "a\nb\r\tc", "a\\x0ab\\x0d\\x09c"},
      {"DEL", "rub\x7f", "rub\\x7f"},
      {"C1 in UTF-8", "\xc2\x9bK and \xc2\x85 and \xc2\x80", "\\u009bK and \\u0085 and \\u0080"},
      {"bytes that are no UTF-8", "\x9bK \xc2 \xe9t\xc3", "\\x9bK \\xc2 \\xe9t\\xc3"},
      {"overlong ESC", "\xc0\x9b", "\\xc0\\x9b"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"text of any script", "caf\xc3\xa9 \xc2\xa0\xe9\x9b\xaa \xf0\x9f\x8e\xae \\x1b",
       "caf\xc3\xa9 \xc2\xa0\xe9\x9b\xaa \xf0\x9f\x8e\xae \\x1b"},
  };
  const LogCategoryId core = RegisterLogCategory("core");
  spdlog::logger* logger = GetLoggerRaw(core);
  ASSERT_NE(logger, nullptr);
  for (const Case& c : cases) {
    std::ostringstream stream;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(stream);
    // The '|' marks where the message ends, so escapes at its end stay visible.
    sink->set_pattern("%v|");
    logger->sinks().push_back(sink);
    VYR_LOG(core, spdlog::level::info, "{}", c.message);
    logger->sinks().pop_back();
    EXPECT_EQ(stream.str(), c.logged + "|" + spdlog::details::os::default_eol) << c.name;
  }
}

TEST(Filesystem, ExecutableFolderHoldsTheTestProgram) {
  std::string error;
  // The folder must be absolute and hold the test binary, whose name depends on the platform.
  const std::filesystem::path folder = filesystem::GetExecutableFolder(error);
  EXPECT_TRUE(folder.is_absolute()) << error;
#ifdef _WIN32
  EXPECT_TRUE(std::filesystem::exists(folder / "vyr_core_tests.exe"));
#else
  EXPECT_TRUE(std::filesystem::exists(folder / "vyr_core_tests"));
#endif
}

}  // namespace
}  // namespace vyr
