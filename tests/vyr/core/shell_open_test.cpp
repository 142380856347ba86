#include "vyr/core/shell_open.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;

// Processes whose parent is this one (zombies included).
int CountChildren() {
  int count = 0;
  const std::string me = std::to_string(getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    if (!std::getline(stat, text)) continue;
    // pid (comm) state ppid ...
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me) ++count;
  }
  return count;
}

// Polls `done` for up to ten seconds.
template <typename F>
bool Eventually(F done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A stand-in xdg-open first in PATH, which records how many arguments it got and each one.
class ShellOpenTest : public ::testing::Test {
 protected:
  ShellOpenTest() {
    fs::create_directories(dir_ / "bin");
    {
      std::ofstream script(dir_ / "bin" / "xdg-open");
      script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record_.string()
             << ".tmp\"\nmv \"" << record_.string() << ".tmp\" \"" << record_.string() << "\"\n";
    }
    fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
  }

  testing::TempFolder dir_{"shell_open"};
  fs::path record_ = dir_ / "record.txt";
  test_support::ScopedEnv path_{
      "PATH", (dir_ / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")};
};

TEST_F(ShellOpenTest, RunsXdgOpenWithTheFolderAsItsOneArgumentAndReapsIt) {
  // Text that a shell would expand or split must reach the program as it is.
  const fs::path folder = dir_ / "my settings; $(touch pwned) 'x'";
  fs::create_directories(folder);
  EXPECT_TRUE(ShellOpen(folder));

  ASSERT_TRUE(Eventually([&] { return fs::exists(record_); }));
  std::ifstream in(record_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"1", folder.string()}));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(Eventually([] { return CountChildren() == 0; })) << "a child was left behind";
}

// The shell would take a missing folder's name for a program's (Windows runs settings.exe
// for "settings"): only a folder is handed over.
TEST_F(ShellOpenTest, WhatIsNotAFolderIsNeverHandedToTheOpener) {
  std::ofstream(dir_ / "settings.exe") << "beside the missing folder";
  std::ofstream(dir_ / "a file") << "not a folder";
  fs::create_directory_symlink(dir_ / "missing", dir_ / "dangling");
  for (const char* name : {"settings", "a file", "dangling", ""}) {
    EXPECT_FALSE(ShellOpen(name[0] ? dir_ / name : fs::path())) << name;
  }
  EXPECT_EQ(CountChildren(), 0);
  EXPECT_FALSE(fs::exists(record_));
}

TEST(ShellOpen, AMissingOpenerIsIgnored) {
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  ShellOpen("/tmp");
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(CountChildren(), 0);
}

}  // namespace
}  // namespace vyr
#endif

#ifdef _WIN32
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace vyr {
namespace {

// ShellExecuteW resolves a missing folder's path like a program's name: settings.exe would
// run for "settings". What is not a folder never reaches it.
TEST(ShellOpen, WhatIsNotAFolderIsNeverHandedToTheShell) {
  testing::TempFolder dir("shell_open_windows");
  std::ofstream(dir / "settings.exe") << "beside the missing folder";
  std::ofstream(dir / "a file") << "not a folder";
  EXPECT_FALSE(ShellOpen(dir / "settings"));
  EXPECT_FALSE(ShellOpen(dir / "a file"));
  EXPECT_FALSE(ShellOpen(std::filesystem::path()));
  EXPECT_TRUE(IsFolder(dir.path()));
}

}  // namespace
}  // namespace vyr
#endif
