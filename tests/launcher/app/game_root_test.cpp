/*
 * Checks FindGameRoot on a temporary tree where the program folder is eight levels below the
 * fixture root. The search starts at the program folder and climbs upward, and the nearest folder
 * holding a real `settings` or `assets` directory wins. It looks at eight folders at most,
 * counting the program folder itself. Plain files and dangling links are ignored, while directory
 * links are followed. When nothing matches it returns the program folder, and an empty input stays
 * empty.
 */
#include "launcher/app/game_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

// A fresh folder with the program folder eight levels down, so that the search never
// leaves the fixture: root/l1/l2/.../l8 is the program folder.
class GameRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = root_;
    for (int i = 1; i <= 8; ++i) {
      exe_ /= "l" + std::to_string(i);
    }
    fs::create_directories(exe_);
  }

  // The folder `up` levels above the program folder.
  fs::path Above(int up) const {
    fs::path folder = exe_;
    for (int i = 0; i < up; ++i) folder = folder.parent_path();
    return folder;
  }

  testing::TempFolder root_{"game_root_test"};
  fs::path exe_;
};

TEST_F(GameRootTest, FindsTheNearestFolderWithSettingsOrAssets) {
  fs::create_directory(Above(1) / "settings");
  // Only the parent has `settings`, so the search climbs exactly one level.
  EXPECT_EQ(FindGameRoot(exe_), Above(1));

  fs::create_directory(exe_ / "assets");
  // A match in the program folder itself beats the one above, so the search stops at the first
  // hit.
  EXPECT_EQ(FindGameRoot(exe_), exe_);
}

TEST_F(GameRootTest, TriesEightFoldersAtMost) {
  fs::create_directory(Above(8) / "settings");
  // Above(8) is the fixture root, the ninth folder counting the program folder, so it is never
  // reached.
  EXPECT_EQ(FindGameRoot(exe_), exe_);

  fs::create_directory(Above(7) / "assets");
  EXPECT_EQ(FindGameRoot(exe_), Above(7));
}

TEST_F(GameRootTest, AFileNamedLikeTheFolderDoesNotCount) {
  std::ofstream(exe_ / "settings") << "not a folder";
  std::ofstream(exe_ / "assets") << "not a folder";
  // Both names exist only as files, so nothing matches and the program folder is the fallback.
  EXPECT_EQ(FindGameRoot(exe_), exe_);
  fs::create_directory(Above(2) / "settings");
  EXPECT_EQ(FindGameRoot(exe_), Above(2));
}

TEST_F(GameRootTest, FollowsSymbolicLinks) {
  fs::create_directory(root_ / "real_assets");
  std::error_code no_links;
  // The error_code overload reports a failure instead of throwing, so systems without links skip
  // the test.
  fs::create_directory_symlink(root_ / "real_assets", Above(3) / "assets", no_links);
  if (no_links) GTEST_SKIP() << "this system makes no symbolic links: " << no_links.message();
  fs::create_symlink(root_ / "missing", Above(1) / "settings");  // dangling: not a folder
  // The dangling link one level up is passed over, and the directory link three levels up counts.
  EXPECT_EQ(FindGameRoot(exe_), Above(3));
}

TEST(GameRoot, AnEmptyProgramFolderStaysEmpty) { EXPECT_EQ(FindGameRoot(""), fs::path()); }

}  // namespace
}  // namespace vyr::launcher
