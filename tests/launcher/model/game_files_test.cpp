#include "launcher/model/game_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

TEST(FindMissingGameFiles, ListsRequiredFilesThenTheExecutable) {
  const testing::TempFolder root("missing_files");
  std::filesystem::create_directories(root / "data" / "maps");  // a folder counts too
  std::ofstream(root / "data" / "core.pak") << "x";
  const std::vector<std::string> required = {"data/core.pak", "data/extra.pak", "data/maps",
                                             "movies.pak"};
  EXPECT_EQ(FindMissingGameFiles(required, root, root / "kestrel.exe"),
            (std::vector<std::string>{"data/extra.pak", "movies.pak", "kestrel.exe"}));
  std::ofstream(root / "kestrel.exe") << "x";
  std::ofstream(root / "movies.pak") << "x";
  std::ofstream(root / "data" / "extra.pak") << "x";
  EXPECT_TRUE(FindMissingGameFiles(required, root, root / "kestrel.exe").empty());
}

}  // namespace
}  // namespace vyr::launcher
