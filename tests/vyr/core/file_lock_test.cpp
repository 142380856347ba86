/*
 * Tests the folder lock: LockFolder returns a FolderLock whose held() tells whether the lock was
 * taken, and it reports the reason through an error_code. OtherHolder takes the lock on another
 * thread and keeps it until LetGo. This lets the main thread see the lock refused and then
 * granted. The tests also cover different spellings of one folder, release on move-assignment and
 * destruction, no leftover entries in the folder, and the errors for a missing path or a file.
 */
#include "vyr/core/file_lock.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vyr::filesystem {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Holds the lock on a folder in a thread of its own (a mutex is its thread's on Windows) until
// it is let go.
class OtherHolder {
 public:
  // The constructor blocks on is_taken.get() until the thread has tried the lock, so held() is
  // settled on return. The thread then waits on let_go_, keeping lock alive, and held, until
  // LetGo.
  explicit OtherHolder(const fs::path& folder) {
    std::promise<bool> taken;
    std::future<bool> is_taken = taken.get_future();
    thread_ = std::thread([this, folder, taken = std::move(taken)]() mutable {
      std::error_code why;
      const FolderLock lock = LockFolder(folder, milliseconds(0), why);
      taken.set_value(lock.held());
      let_go_.get_future().wait();
    });
    held_ = is_taken.get();
  }
  ~OtherHolder() { LetGo(); }
  // After join the thread is no longer joinable, so the destructor's second call returns early
  // instead of setting the promise twice, which would throw.
  void LetGo() {
    if (!thread_.joinable()) return;
    let_go_.set_value();
    thread_.join();
  }
  bool held() const { return held_; }

 private:
  std::promise<void> let_go_;
  std::thread thread_;
  // Whether the thread got the lock with a zero wait.
  bool held_ = false;
};

TEST(FolderLockTest, OneHolderAtATimeAndNothingLeftInTheFolder) {
  const vyr::testing::TempFolder folder("folder_lock_test");
  std::ofstream(folder / "hardware.toml") << "a = 1\n";
  OtherHolder other(folder);
  ASSERT_TRUE(other.held());

  // Every spelling of the folder is the same folder.
  for (const fs::path& spelling : {folder.path(), folder / "sub" / ".." / "."}) {
    // sub must exist for the ".." spelling to resolve; it is removed again so the final listing
    // sees only hardware.toml.
    fs::create_directories(folder / "sub");
    int waits = 0;
    std::error_code why;
    // Even with a zero timeout the wait callback runs exactly once before LockFolder gives up with
    // timed_out.
    const FolderLock refused = LockFolder(spelling, milliseconds(0), why, [&] { ++waits; });
    EXPECT_FALSE(refused.held()) << spelling;
    EXPECT_EQ(why, std::errc::timed_out) << spelling;
    EXPECT_EQ(waits, 1) << spelling;
    fs::remove(folder / "sub");
  }

  other.LetGo();
  std::error_code why;
  // With the other holder gone, the lock must be taken at once; the callback fails the test if
  // LockFolder waits.
  FolderLock mine = LockFolder(folder, milliseconds(0), why, [] { ADD_FAILURE() << "waited"; });
  EXPECT_TRUE(mine.held()) << why.message();
  FolderLock moved = std::move(mine);
  EXPECT_TRUE(moved.held());
  EXPECT_FALSE(mine.held());  // NOLINT(bugprone-use-after-move): a moved lock holds nothing
  // Assigning an empty FolderLock releases what moved held, which the next holder then proves by
  // taking the lock.
  moved = FolderLock();
  EXPECT_FALSE(moved.held());
  OtherHolder next(folder);
  EXPECT_TRUE(next.held()) << "released when it went";

  // After release only the file written at the start remains, so locking leaves no entries behind.
  const std::vector<fs::path> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  EXPECT_EQ(entries, std::vector<fs::path>{folder / "hardware.toml"});
}

TEST(FolderLockTest, WhatIsNoFolderCanNotBeLocked) {
  const vyr::testing::TempFolder folder("folder_lock_test");
  std::ofstream(folder / "file") << "a = 1\n";
  struct Case {
    fs::path path;
    std::errc why;
  };
  // A missing path and a regular file each give their own errc, not a generic failure.
  const Case cases[] = {
      {folder / "missing", std::errc::no_such_file_or_directory},
      {folder / "file", std::errc::not_a_directory},
  };
  for (const Case& test : cases) {
    std::error_code why;
    const FolderLock lock = LockFolder(test.path, milliseconds(0), why);
    EXPECT_FALSE(lock.held()) << test.path;
    EXPECT_EQ(why, test.why) << test.path << ": " << why.message();
  }
}

}  // namespace
}  // namespace vyr::filesystem
