// Starting and waiting for the game through CreateProcessW, with the stand-in game as the
// child: the command line it gets, its working directory and its exit code.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launcher/app/game_process.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnv;

class GameProcessWindowsTest : public ::testing::Test {
 protected:
  GameProcessWindowsTest() { fs::create_directories(game_dir_); }

  int32_t RunStandIn(const fs::path& exe, const std::vector<std::string>& args) {
    ScopedEnv log("KESTREL_STANDIN_LOG", path_to_utf8(log_));
    GameProcess process;
    std::string error;
    EXPECT_TRUE(StartGameProcess(process, exe, args, game_dir_, error)) << error;
    EXPECT_NE(process.child, kNoChild);
    const std::optional<int32_t> code = WaitForGameExit(process);
    EXPECT_EQ(process.child, kNoChild);  // closed once the code was read
    return code.value_or(-2);            // -2: the code could not be read
  }

  std::vector<std::string> RecordLines() {
    std::ifstream in(log_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::TempFolder dir_{"game_process_windows"};
  // Spaces and letters outside ASCII: every path meets the system as UTF-16.
  fs::path game_dir_ = dir_ / to_path("Spiele Ordner \xC3\xA4\xE2\x82\xAC");
  fs::path log_ = dir_ / "record.txt";
};

// The stand-in's record writes each backslash twice.
std::string Recorded(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

TEST_F(GameProcessWindowsTest, TheChildGetsTheArgumentsAndTheFolderExactly) {
  const fs::path exe = game_dir_ / "kestrel.exe";
  fs::copy_file(STAND_IN_GAME, exe);
  const std::vector<std::string> args = {
      "--safe-mode", "two words",           "", "quote\"d", "back\\slash\\",
      "tab\there",   "\xC3\xA4\xE2\x82\xAC"};
  EXPECT_EQ(RunStandIn(exe, args), 0);
  // The program path first, quoted for its space; then each argument as the C runtime
  // splits it back.
  const std::string command_line = "\"" + path_to_utf8(exe) +
                                   "\" --safe-mode \"two words\" \"\" \"quote\\\"d\" "
                                   "back\\slash\\ \"tab\there\" \xC3\xA4\xE2\x82\xAC";
  std::vector<std::string> expected = {"run", "cwd=" + Recorded(path_to_utf8(game_dir_))};
  for (const std::string& arg : args) expected.push_back("arg=" + Recorded(arg));
  expected.push_back("cmdline=" + Recorded(command_line));
  expected.push_back("end");
  EXPECT_EQ(RecordLines(), expected);
}

// CreateProcessW takes a command line of at most 32 767 UTF-16 units with its terminating null
// (Wine 8 passes a longer one cut), and a NUL would end it early. The game gets its command line
// whole or is not started, and the error says why.
TEST_F(GameProcessWindowsTest, ACommandLineThatCanNotArriveWholeIsRefusedBeforeTheStart) {
  const fs::path exe = game_dir_ / "kestrel.exe";
  fs::copy_file(STAND_IN_GAME, exe);
  // An argument of x's after a letter outside the BMP (two UTF-16 units) that makes the line
  // `length` units long, the program's path included.
  const auto args_of_length = [&exe](size_t length) {
    const std::string face = "\xF0\x9F\x98\x80";
    const size_t used = WindowsCommandLine(exe, {"--safe-mode", face}).size();
    return std::vector<std::string>{"--safe-mode", face + std::string(length - used, 'x')};
  };
  const std::vector<std::string> fits = args_of_length(32766);
  const std::wstring line = WindowsCommandLine(exe, fits);
  ASSERT_EQ(line.size(), 32766u);
  EXPECT_EQ(RunStandIn(exe, fits), 0);
  const std::vector<std::string> lines = RecordLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.at(lines.size() - 2), "cmdline=" + Recorded(path_to_utf8(fs::path(line))));
  fs::remove(log_);

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {args_of_length(32767),
       "Can't start kestrel.exe: its command line is too long for Windows (over 32766 "
       "characters)"},
      {{"--safe-mode", std::string("a\0b", 3), "--no-mods"},
       "Can't start kestrel.exe: its argument 2 holds a NUL character (\\u0000)"},
  };
  ScopedEnv log("KESTREL_STANDIN_LOG", path_to_utf8(log_));
  for (const Case& c : cases) {
    GameProcess process;
    std::string error;
    EXPECT_FALSE(StartGameProcess(process, exe, c.args, game_dir_, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(process.child, kNoChild);
  }
  EXPECT_FALSE(fs::exists(log_)) << "the game was started";
}

TEST_F(GameProcessWindowsTest, ExitCodesComeBackWhole) {
  for (const char* code : {"0", "3", "255", "3221225477"}) {
    ScopedEnv exit("KESTREL_STANDIN_EXIT", code);
    EXPECT_EQ(static_cast<uint32_t>(RunStandIn(STAND_IN_GAME, {})), std::stoul(code)) << code;
  }
  EXPECT_EQ(FormatExitCode(static_cast<int32_t>(3221225477u)), "0xC0000005 (access violation)");
}

TEST_F(GameProcessWindowsTest, AMissingExecutableIsAnErrorWithTheSystemNumber) {
  GameProcess process;
  std::string error;
  EXPECT_FALSE(StartGameProcess(process, game_dir_ / "kestrel.exe", {}, game_dir_, error));
  EXPECT_EQ(error, "Can't start kestrel.exe (error 2)");  // ERROR_FILE_NOT_FOUND
  EXPECT_EQ(process.child, kNoChild);
}

// Windows takes a program path longer than MAX_PATH in its long form, but a working directory
// only up to 258 units. kestrel.exe at 261 units starts; where the system still refuses it
// (Wine 8 starts no program from a path that long) the error says why. In a folder of 259
// units it is not tried and the error says why, never a number that reads like a missing file.
TEST_F(GameProcessWindowsTest, LongPathsStartOrAreRefusedInPlainWords) {
  const auto folder_for_exe_of = [this](size_t length) {
    const std::string letters = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F ";
    const size_t used = (game_dir_ / to_path(letters) / "kestrel.exe").native().size();
    return game_dir_ / to_path(letters + std::string(length - used, 'x'));
  };
  const fs::path folder = folder_for_exe_of(261);
  const fs::path exe = folder / "kestrel.exe";
  ASSERT_EQ(exe.native().size(), 261u);
  fs::create_directories(folder);
  fs::copy_file(STAND_IN_GAME, exe);
  ScopedEnv log("KESTREL_STANDIN_LOG", path_to_utf8(log_));
  GameProcess process;
  std::string error;
  if (StartGameProcess(process, exe, {}, folder, error)) {
    EXPECT_EQ(WaitForGameExit(process), 0);
    EXPECT_EQ(RecordLines().at(1), "cwd=" + Recorded(path_to_utf8(folder)));
  } else {
    EXPECT_EQ(error,
              "Can't start kestrel.exe: its path is too long for Windows (over 259 characters)");
  }

  const fs::path too_long = folder_for_exe_of(259 + 12);
  ASSERT_EQ(too_long.native().size(), 259u);
  fs::create_directories(too_long);
  fs::copy_file(STAND_IN_GAME, too_long / "kestrel.exe");
  GameProcess refused;
  EXPECT_FALSE(StartGameProcess(refused, too_long / "kestrel.exe", {}, too_long, error));
  EXPECT_EQ(error,
            "Can't start kestrel.exe: its folder's path is too long for Windows (over 258 "
            "characters)");
  EXPECT_EQ(refused.child, kNoChild);
}

}  // namespace
}  // namespace vyr::launcher
#endif
