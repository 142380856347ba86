/*
 * Checks the launch checks on the game folder. FindMissingGameFiles reports the required entries
 * that are absent, in the order listed, and then the executable's file name. FolderTooLongText
 * gives a message naming the executable when the game folder's path is longer than Windows allows,
 * and an empty string otherwise.
 */
#include "launcher/model/game_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

TEST(FindMissingGameFiles, ListsRequiredFilesThenTheExecutable) {
  const testing::TempFolder root("missing_files");
  // A required entry that exists as a folder counts as present, like data/maps here.
  std::filesystem::create_directories(root / "data" / "maps");  // a folder counts too
  std::ofstream(root / "data" / "core.pak") << "x";
  const std::vector<std::string> required = {"data/core.pak", "data/extra.pak", "data/maps",
                                             "movies.pak"};
  // The executable is reported by its file name only, after the required entries.
  EXPECT_EQ(FindMissingGameFiles(required, root, root / "kestrel.exe"),
            (std::vector<std::string>{"data/extra.pak", "movies.pak", "kestrel.exe"}));
  std::ofstream(root / "kestrel.exe") << "x";
  std::ofstream(root / "movies.pak") << "x";
  std::ofstream(root / "data" / "extra.pak") << "x";
  EXPECT_TRUE(FindMissingGameFiles(required, root, root / "kestrel.exe").empty());
}

// Windows can't start a program in a folder whose full path is longer than 258 UTF-16 units,
// whatever the letters; elsewhere any folder will do.
TEST(FolderTooLongText, NamesTheExecutableWhenTheFolderIsTooLongForWindows) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  const std::string letters = "Spiele \xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F ";
  // Length is counted in the path's native units, so the padding below works out the same however
  // the letters are encoded on each platform.
  const size_t used = (base / to_path(letters)).native().size();
  const std::filesystem::path exe = base / "kestrel.exe";
  struct Case {
    size_t length;
    bool too_long_on_windows;
  };
  for (const Case& c : {Case{258, false}, Case{259, true}, Case{300, true}}) {
    // Padding with x brings the native length to exactly c.length, which the assertion confirms
    // before the check runs.
    const std::filesystem::path folder =
        base / to_path(letters + std::string(c.length - used, 'x'));
    ASSERT_EQ(folder.native().size(), c.length);
#ifdef _WIN32
    const bool too_long = c.too_long_on_windows;
#else
    const bool too_long = false;
#endif
    // 258 units is still allowed and 259 is too long on Windows; on other platforms the text is
    // always empty.
    EXPECT_EQ(FolderTooLongText(exe, folder),
              too_long ? "Can't start kestrel.exe: its folder's path is too long for Windows (over "
                         "258 characters)"
                       : "")
        << c.length;
  }
}

}  // namespace
}  // namespace vyr::launcher
