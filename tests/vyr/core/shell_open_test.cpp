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

TEST(ShellOpen, RunsXdgOpenWithTheFolderAsItsOneArgumentAndReapsIt) {
  const fs::path dir = fs::temp_directory_path() / ("shell_open_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  const fs::path record = dir / "record.txt";
  {
    std::ofstream script(dir / "bin" / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record.string() << ".tmp\"\nmv \""
           << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  }
  fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);

  // Text that a shell would expand or split must reach the program as it is.
  const fs::path folder = dir / "my settings; $(touch pwned) 'x'";
  fs::create_directories(folder);
  EXPECT_TRUE(ShellOpen(folder));
  setenv("PATH", old_path.c_str(), 1);

  ASSERT_TRUE(Eventually([&] { return fs::exists(record); }));
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"1", folder.string()}));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(Eventually([] { return CountChildren() == 0; })) << "a child was left behind";
  fs::remove_all(dir);
}

// The shell would take a missing folder's name for a program's (Windows runs settings.exe
// for "settings"): only a folder is handed over.
TEST(ShellOpen, WhatIsNotAFolderIsNeverHandedToTheOpener) {
  const fs::path dir = fs::temp_directory_path() / ("shell_open_none_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  const fs::path record = dir / "record.txt";
  {
    std::ofstream script(dir / "bin" / "xdg-open");
    script << "#!/bin/sh\necho \"$@\" >> \"" << record.string() << "\"\n";
  }
  fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  std::ofstream(dir / "settings.exe") << "beside the missing folder";
  std::ofstream(dir / "a file") << "not a folder";
  fs::create_directory_symlink(dir / "missing", dir / "dangling");
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
  for (const char* name : {"settings", "a file", "dangling", ""}) {
    EXPECT_FALSE(ShellOpen(name[0] ? dir / name : fs::path())) << name;
  }
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(CountChildren(), 0);
  EXPECT_FALSE(fs::exists(record));
  fs::remove_all(dir);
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
