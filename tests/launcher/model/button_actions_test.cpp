/*
 * Checks how button action words map to actions, which status texts go with them, and how the logs
 * and settings folders are found on disk. FindLogsFolderTest builds a fresh folder tree under the
 * system temp folder for each test and deletes it afterwards. Its bin subfolder plays the
 * program's folder and its root plays the game's root. FindLogsFolder takes the program folder
 * first and the game root second, and it counts an entry only when that entry is a folder.
 */
#include "launcher/model/button_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

// Matching is exact: a change of case, a leading or trailing space, an empty word or an unlisted
// word all give kUnknown.
TEST(ParseButtonAction, MatchesTheFiveActionsExactly) {
  struct Case {
    const char* text;
    ButtonAction action;
  };
  const Case cases[] = {
      {"bindings", ButtonAction::kBindings},          {"open_logs", ButtonAction::kOpenLogs},
      {"open_settings", ButtonAction::kOpenSettings}, {"reset_all", ButtonAction::kResetAll},
      {"reset_page", ButtonAction::kResetPage},       {"", ButtonAction::kUnknown},
      {"Bindings", ButtonAction::kUnknown},           {"reset_all ", ButtonAction::kUnknown},
      {" open_logs", ButtonAction::kUnknown},         {"check_updates", ButtonAction::kUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseButtonAction(c.text), c.action) << c.text;
}

TEST(ButtonActionStatus, TextsInThePlayersWords) {
  EXPECT_EQ(kUnknownActionStatus, "This button isn't available yet");
  EXPECT_EQ(kNoLogsStatus, "No logs yet: the game writes them when it runs");
  EXPECT_EQ(kNoSettingsFolderStatus, "No settings folder yet: saving settings makes it");
}

class FindLogsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the name keeps runs that share one temp folder from using each other's
    // trees.
    root_ =
        fs::temp_directory_path() / ("logs_folder_test_" + std::to_string(std::random_device{}()));
    // Clears any tree left behind under the same name before the bin folder is made.
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Stands for the program's folder; each test creates a logs entry here or at root_ as it needs.
  fs::path exe() const { return root_ / "bin"; }
  fs::path root_;
};

// When both folders exist, the one beside the program wins over the one in the game root.
TEST_F(FindLogsFolderTest, PrefersTheProgramFolder) {
  fs::create_directories(exe() / "logs");
  fs::create_directories(root_ / "logs");
  EXPECT_EQ(FindLogsFolder(exe(), root_), exe() / "logs");
}

TEST_F(FindLogsFolderTest, AFileNamedLogsBesideTheProgramFallsBackToTheGameRoot) {
  std::ofstream(exe() / "logs") << "not a folder";
  fs::create_directories(root_ / "logs");
  EXPECT_EQ(FindLogsFolder(exe(), root_), root_ / "logs");
}

// An ordinary file named logs in either place does not count, so both checks give nullopt.
TEST_F(FindLogsFolderTest, NoneWhenNeitherExists) {
  EXPECT_EQ(FindLogsFolder(exe(), root_), std::nullopt);
  std::ofstream(root_ / "logs") << "not a folder either";
  EXPECT_EQ(FindLogsFolder(exe(), root_), std::nullopt);
}

// The shell would take a missing folder's name for a program's: only a folder is offered.
TEST_F(FindLogsFolderTest, TheSettingsFolderOnlyWhenItIsAFolder) {
  std::ofstream(root_ / "settings.exe") << "a program beside the missing folder";
  EXPECT_EQ(FindSettingsFolder(root_ / "settings"), std::nullopt);
  std::ofstream(root_ / "settings") << "not a folder";
  EXPECT_EQ(FindSettingsFolder(root_ / "settings"), std::nullopt);
  // The plain file must go before a folder of the same name can be created there.
  fs::remove(root_ / "settings");
  fs::create_directories(root_ / "settings");
  EXPECT_EQ(FindSettingsFolder(root_ / "settings"), root_ / "settings");
}

#ifndef _WIN32
// A symbolic link that points to a folder counts as the logs folder, and the link's own path is
// returned rather than its target. This test is built only where _WIN32 is not defined.
TEST_F(FindLogsFolderTest, FollowsASymbolicLinkToAFolder) {
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", exe() / "logs");
  EXPECT_EQ(FindLogsFolder(exe(), root_), exe() / "logs");
}
#endif

}  // namespace
}  // namespace vyr::launcher
