// Two launchers saving into one settings folder: another process (tests/launcher/model/
// held_save.cpp) holds its save between reading the file and replacing it, and this one saves
// meanwhile.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

#include <gtest/gtest.h>

#include "launcher/model/settings_store.h"
#include "support/temp_folder.h"
#include "vyr/core/child_process.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

constexpr char kText[] = "# mine\na = 1\nb = 1\n";

class TwoLaunchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    fs::create_directories(signals_);
    std::ofstream(dir_ / "hardware.toml", std::ios::binary) << kText;
    store_.Load(dir_, {"hardware"});
  }
  void TearDown() override {
    if (other_ != kNoChild) {
      Let();
      WaitForChild(other_);
    }
  }

  // Starts the other launcher's save of a = 2 and waits until it holds it.
  void StartHeldSave() {
    const std::vector<std::string> args = {path_to_utf8(dir_), "hardware", "a", "2",
                                           path_to_utf8(signals_)};
    ASSERT_EQ(SpawnChild(HELD_SAVE, false, args, {}, other_), 0);
    ASSERT_TRUE(WaitForFile(signals_ / "held"));
  }
  void Let() { std::ofstream(signals_ / "go").close(); }
  // Lets the other save go on and gives what it said.
  std::string FinishHeldSave() {
    Let();
    const std::optional<int32_t> code = WaitForChild(std::exchange(other_, kNoChild));
    const std::string result = Read(signals_ / "result");
    EXPECT_EQ(code, 0) << result;
    return result;
  }
  // Ends the other launcher as a crash would, in the middle of its save.
  void KillHeldSave() {
#ifdef _WIN32
    TerminateProcess(static_cast<HANDLE>(other_), 9);
#else
    kill(other_, SIGKILL);
#endif
    WaitForChild(std::exchange(other_, kNoChild));
  }

  static bool WaitForFile(const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(file)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static std::string Read(const fs::path& path) {
    return vyr::filesystem::ReadWholeFile(path).value_or("<missing>");
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(path_to_utf8(entry.path().filename()));
    }
    return names;
  }

  testing::TempFolder root_{"two_launchers_test"};
  fs::path dir_ = root_ / "settings";
  fs::path signals_ = root_ / "signals";
  SettingsStore store_;
  ChildId other_ = kNoChild;
};

// The save that meets a held one waits for it, then reads the file it left: both settings stay.
TEST_F(TwoLaunchersTest, ASaveWaitsForAHeldOneAndBothSettingsStay) {
  StartHeldSave();
  bool waited = false;
  SaveSeams seams;
  seams.lock_wait = std::chrono::minutes(1);  // far longer than the other save takes once let go
  seams.waiting = [&] {
    waited = true;
    Let();
  };
  store_.set_save_seams(std::move(seams));
  std::string error;
  EXPECT_TRUE(store_.Save("hardware", {{"b", "2"}}, error)) << error;
  EXPECT_TRUE(waited);
  EXPECT_EQ(FinishHeldSave(), "saved");
  EXPECT_EQ(Read(dir_ / "hardware.toml"), "# mine\na = 2\nb = 2\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"hardware.toml"});
}

// A save that can't have the lock in its time is refused and writes nothing; the held one then
// completes as if the other had never tried.
TEST_F(TwoLaunchersTest, ASaveThatCanNotHaveTheLockIsRefused) {
  StartHeldSave();
  SaveSeams seams;
  seams.lock_wait = std::chrono::milliseconds(0);
  store_.set_save_seams(std::move(seams));
  std::string error;
  EXPECT_FALSE(store_.Save("hardware", {{"b", "2"}}, error));
  EXPECT_EQ(error,
            "Can't save settings/hardware.toml: another launcher is saving to the settings folder");
  EXPECT_EQ(store_.Get("hardware", "b"), "1");
  EXPECT_EQ(Read(dir_ / "hardware.toml"), kText);
  EXPECT_EQ(FinishHeldSave(), "saved");
  EXPECT_EQ(Read(dir_ / "hardware.toml"), "# mine\na = 2\nb = 1\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"hardware.toml"});
}

// A launcher that ends in the middle of a save leaves nothing that holds off the next one.
TEST_F(TwoLaunchersTest, ALauncherThatEndsWhileSavingHoldsNothingOff) {
  StartHeldSave();
  KillHeldSave();
  SaveSeams seams;
  seams.lock_wait = std::chrono::milliseconds(0);
  store_.set_save_seams(std::move(seams));
  std::string error;
  EXPECT_TRUE(store_.Save("hardware", {{"b", "2"}}, error)) << error;
  EXPECT_EQ(Read(dir_ / "hardware.toml"), "# mine\na = 1\nb = 2\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"hardware.toml"});
}

}  // namespace
}  // namespace vyr::launcher
