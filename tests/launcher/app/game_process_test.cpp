/*
 * Tests the launcher's exit-code texts and, off Windows, starting and waiting for a game through
 * StartGameProcess, WaitForGameExit and WaitForGame. Each fixture test runs the STAND_IN_GAME
 * program, steered by KESTREL_STANDIN_* variables set through ScopedEnv, and reads back the record
 * it writes to the file KESTREL_STANDIN_LOG names. The fixture gives each test a fresh temporary
 * folder and removes it afterwards.
 */
#include "launcher/app/game_process.h"

#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

// The table shows the rule: codes from 0xC0000000 up print in hex, the named crash codes
// (0x80000003 too) add their name, and the rest print as signed decimal, so 0xBFFFFFFF, just below
// the hex range, reads -1073741825.
TEST(FormatExitCode, NamesKnownCodesAndPrintsTheRest) {
  struct Case {
    uint32_t code;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {137, "137"},
      {0x80000003u, "0x80000003 (breakpoint)"},
      {0xC0000005u, "0xC0000005 (access violation)"},
      {0xC000001Du, "0xC000001D (illegal instruction)"},
      {0xC00000FDu, "0xC00000FD (stack overflow)"},
      {0xC0000409u, "0xC0000409 (stack buffer overrun / fail fast)"},
      {0xC0000000u, "0xC0000000"},
      {0xC000013Au, "0xC000013A"},
      {0xFFFFFFFFu, "0xFFFFFFFF"},
      {0x80000001u, "-2147483647"},
      {0x80000000u, "-2147483648"},
      {0xBFFFFFFFu, "-1073741825"},
      {0x7FFFFFFFu, "2147483647"},
  };
  for (const Case& c : cases) {
    // Streaming c.code names the failing case.
    EXPECT_EQ(FormatExitCode(static_cast<int32_t>(c.code)), c.text) << c.code;
  }
}

TEST(ExitNoticeText, NamesTheCodeInAFullSentenceOrSaysItIsUnknown) {
  EXPECT_EQ(ExitNoticeText(3), "The game stopped with code 3.");
  EXPECT_EQ(ExitNoticeText(137), "The game stopped with code 137.");  // ended by SIGKILL
  EXPECT_EQ(ExitNoticeText(static_cast<int32_t>(0xC0000005u)),
            "The game stopped with code 0xC0000005 (access violation).");
  // An unreadable code gets its own sentence rather than any number.
  EXPECT_EQ(ExitNoticeText(std::nullopt), "The game stopped; its exit code could not be read.");
}

#ifndef _WIN32

using test_support::ScopedEnv;

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test binaries apart; remove_all clears what an earlier run
    // with the same id left. The space in "game dir" checks the working directory arrives whole.
    dir_ = fs::temp_directory_path() / ("game_process_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "game dir");
    log_ = dir_ / "record.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts the stand-in game and waits for it; returns its exit code.
  std::optional<int32_t> RunStandIn(const std::vector<std::string>& args) {
    ScopedEnv log("KESTREL_STANDIN_LOG", log_.string());
    GameProcess process;
    std::string error;
    EXPECT_TRUE(StartGameProcess(process, STAND_IN_GAME, args, dir_ / "game dir", error)) << error;
    EXPECT_TRUE(error.empty());
    return WaitForGameExit(process);
  }

  std::vector<std::string> RecordLines() {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(GameProcessTest, StartsWithArgumentsWorkingDirectoryAndACleanSlate) {
  // What the child must not inherit: an open descriptor, an ignored and a blocked signal.
  const int stray = open("/dev/null", O_RDONLY);  // no O_CLOEXEC
  // A descriptor past the standard three, so "fds=0 1 2" shows it was closed in the child.
  ASSERT_GE(stray, 3);
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  // An ignored disposition and a blocked mask both survive exec, so the child must reset them
  // itself.
  sigaction(SIGUSR1, &ignore, &old_action);
  sigset_t blocked, old_mask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  pthread_sigmask(SIG_BLOCK, &blocked, &old_mask);

  const std::optional<int32_t> code =
      RunStandIn({"--safe-mode", "two words", "", "quote\"d", "back\\slash"});

  // Restored before any ASSERT can return, so later tests start with this process's own state.
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGUSR1, &old_action, nullptr);
  close(stray);

  EXPECT_EQ(code, 0);
  std::vector<std::string> lines = RecordLines();
  // glibc leaves its own two internal signals (32, 33) ignored in a spawned child; the
  // game's C runtime sets them up again. Every standard signal must be at its default.
  ASSERT_EQ(lines.size(), 10u);
  const std::string ignored = lines[8].substr(lines[8].find("sigign=") + 7);
  EXPECT_EQ(std::stoull(ignored, nullptr, 16) & 0x7FFFFFFFull, 0u) << lines[8];
  // Cut before sigign= so the rest of the line is compared exactly.
  lines[8].resize(lines[8].find(" sigign="));
  const std::vector<std::string> expected = {
      "run",
      "cwd=" + (dir_ / "game dir").string(),
      "arg=--safe-mode",
      "arg=two words",
      "arg=",
      "arg=quote\"d",
      "arg=back\\\\slash",
      "fds=0 1 2",
      "sigblk=0000000000000000",
      "end",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(GameProcessTest, InheritsTheEnvironmentAndReportsTheExitCode) {
  // 255 is the largest code a POSIX exit status carries.
  for (int exit_code : {0, 1, 3, 255}) {
    ScopedEnv exit("KESTREL_STANDIN_EXIT", std::to_string(exit_code));
    EXPECT_EQ(RunStandIn({}), exit_code);
  }
}

TEST_F(GameProcessTest, AGameEndedBySignalReports128PlusTheSignal) {
  ScopedEnv signal("KESTREL_STANDIN_SIGNAL", std::to_string(SIGKILL));
  // SIGKILL, 9, gives 137, the code ExitNoticeText shows above.
  EXPECT_EQ(RunStandIn({}), 128 + SIGKILL);
  ScopedEnv segv("KESTREL_STANDIN_SIGNAL", std::to_string(SIGSEGV));
  EXPECT_EQ(RunStandIn({}), 128 + SIGSEGV);
}

TEST_F(GameProcessTest, WaitsForAGameThatTakesItsTime) {
  ScopedEnv sleep("KESTREL_STANDIN_SLEEP_MS", "300");
  ScopedEnv exit("KESTREL_STANDIN_EXIT", "7");
  EXPECT_EQ(RunStandIn({}), 7);
}

TEST_F(GameProcessTest, AMissingExecutableIsAnErrorWithTheSystemNumber) {
  GameProcess process;
  std::string error;
  EXPECT_FALSE(StartGameProcess(process, dir_ / "kestrel.exe", {}, dir_, error));
  EXPECT_EQ(error, "Can't start kestrel.exe (error 2)");
  EXPECT_EQ(process.child, kNoChild);
}

// argv ends each argument at its first NUL, and the system refuses arguments past its
// limits: the game gets its arguments whole or is not started, and the error says why.
TEST_F(GameProcessTest, ArgumentsThatCanNotArriveWholeAreRefusedBeforeTheStart) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--safe-mode", std::string("a\0b", 3), "--no-mods"},
       "Can't start kestrel.exe: its argument 2 holds a NUL character (\\u0000)"},
      {{std::string(1, '\0')},
       "Can't start kestrel.exe: its argument 1 holds a NUL character (\\u0000)"},
      // Longer than the system takes for one argument (MAX_ARG_STRLEN, 128 KiB).
      {{"--safe-mode", std::string(200000, 'x')},
       "Can't start kestrel.exe: its arguments are too long for the system"},
  };
  // Set so that a started child would leave the file, which the check after the loop rules out.
  ScopedEnv log("KESTREL_STANDIN_LOG", log_.string());
  for (const Case& c : cases) {
    GameProcess process;
    std::string error;
    EXPECT_FALSE(StartGameProcess(process, STAND_IN_GAME, c.args, dir_, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(process.child, kNoChild);
  }
  EXPECT_FALSE(fs::exists(log_)) << "the game was started";
}

TEST_F(GameProcessTest, WaitForGameReportsOnceAndReleasesTheProcess) {
  ScopedEnv exit("KESTREL_STANDIN_EXIT", "3");
  // The weak_ptr shows WaitForGame dropped its reference once it had reported; the callback ran
  // exactly once before it returned.
  auto process = std::make_shared<GameProcess>();
  std::string error;
  ASSERT_TRUE(StartGameProcess(*process, STAND_IN_GAME, {}, dir_, error)) << error;
  std::weak_ptr<GameProcess> watch = process;
  std::vector<std::optional<int32_t>> reports;
  WaitForGame(std::move(process), [&](std::optional<int32_t> code) { reports.push_back(code); });
  EXPECT_EQ(reports, std::vector<std::optional<int32_t>>{3});
  EXPECT_TRUE(watch.expired());
}

// With SIGCHLD ignored the system reaps the game itself and the wait finds no child: the
// code is unknown, which must never read as the clean exit 0.
TEST_F(GameProcessTest, AnExitCodeThatCannotBeReadIsUnknownNeverZero) {
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &old_action), 0);
  std::vector<std::optional<int32_t>> codes;
  // Both a real 0 and a real 3 come back as nullopt, so an unread code never passes for 0.
  for (const char* exit_code : {"0", "3"}) {
    ScopedEnv exit("KESTREL_STANDIN_EXIT", exit_code);
    codes.push_back(RunStandIn({}));
  }
  sigaction(SIGCHLD, &old_action, nullptr);
  EXPECT_EQ(codes, (std::vector<std::optional<int32_t>>{std::nullopt, std::nullopt}));
}

TEST(WaitForGameExit, NoProcessGivesMinusOne) {
  GameProcess none;
  // A GameProcess with no child gives -1, a value, not nullopt.
  EXPECT_EQ(WaitForGameExit(none), -1);
}

#endif

}  // namespace
}  // namespace vyr::launcher
