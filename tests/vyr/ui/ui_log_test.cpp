#include "vyr/ui/ui_log.h"

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "support/scoped_env.h"
#include "vyr/core/cvar/flags.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/vulkan/vulkan_provider.h"

namespace vyr::ui {
namespace {

using ::testing::StartsWith;

// The window side's messages go through the runtime's log: to its category's logger (whose
// sink writes standard error), only as far as --log_level lets them, never to standard output.
struct RuntimeMessage {
  const char* name;
  LogCategoryId (*category)();
  std::function<void()> cause;
  const char* logged;  // the line as "[level] [category] text", its start
};

void PrintTo(const RuntimeMessage& message, std::ostream* out) { *out << message.name; }

const RuntimeMessage kMessages[] = {
    {"SDLStartFailure", UiLog,
     [] {
       test_support::ScopedEnv driver("SDL_VIDEODRIVER", "no_such_driver");
       SDLWindowedAppContext context;
       EXPECT_FALSE(context.Initialize());
     },
     "[error] [ui] SDL: can't initialise video: "},
    // SDL's video is not started here, so Vulkan has no window system to present to.
    {"VulkanWithoutWindowSystem", GpuLog,
     [] { EXPECT_EQ(vulkan::VulkanProvider::Create(false, true), nullptr); },
     "[error] [gpu] Vulkan: no window system to present to: "},
};

struct Output {
  std::string out;  // standard output
  std::string log;  // what the category's logger wrote
};

// What the message's cause writes at log level `level`. The category's logger gets a second
// sink that the test reads (standard error itself can't be captured from under spdlog's
// sink on Windows).
Output RunAtLogLevel(const char* level, const RuntimeMessage& message) {
  std::string error;
  EXPECT_TRUE(cvar::SetFlag("log_level", level, error)) << error;
  InitLoggingEarly();
  spdlog::logger* logger = GetLoggerRaw(message.category());
  std::ostringstream log;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(log);
  sink->set_pattern("[%l] [%n] %v");
  logger->sinks().push_back(sink);
  ::testing::internal::CaptureStdout();
  message.cause();
  Output output;
  output.out = ::testing::internal::GetCapturedStdout();
  std::erase(logger->sinks(), sink);
  output.log = log.str();
  EXPECT_TRUE(cvar::SetFlag("log_level", "info", error)) << error;
  InitLoggingEarly();
  return output;
}

class UiLogTest : public ::testing::TestWithParam<RuntimeMessage> {};

TEST_P(UiLogTest, GoesToTheRuntimesLogWithItsCategory) {
  const Output output = RunAtLogLevel("info", GetParam());
  EXPECT_EQ(output.out, "");
  EXPECT_THAT(output.log, StartsWith(GetParam().logged));
}

TEST_P(UiLogTest, IsNotWrittenAtLevelOff) {
  const Output output = RunAtLogLevel("off", GetParam());
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.log, "");
}

INSTANTIATE_TEST_SUITE_P(Messages, UiLogTest, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyr::ui
