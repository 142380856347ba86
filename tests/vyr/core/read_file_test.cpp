#include "vyr/core/read_file.h"

#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include "support/path_fixtures.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace vyr::filesystem {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32  // symbolic links (Wine makes none) and POSIX special files
TEST(ReadWholeFile, ReadsOnlyRegularFilesAndNeverBlocks) {
  testing::TempFolder dir("read_file_test");
  struct Case {
    const char* name;
    void (*make)(const fs::path& path);
    std::error_code why;
  };
  std::vector<Case> cases = {
      {"missing", [](const fs::path&) {},
       std::make_error_code(std::errc::no_such_file_or_directory)},
      {"folder", testing::MakeFolder, std::make_error_code(std::errc::is_a_directory)},
      {"link loop", [](const fs::path& path) { fs::create_symlink(path, path); },
       std::make_error_code(std::errc::too_many_symbolic_link_levels)},
  };
  for (const testing::SpecialFile& special : testing::SpecialFiles()) {
    cases.push_back({special.name, special.make, NotARegularFile()});
  }
  const testing::HangGuard guard;
  for (const Case& test : cases) {
    const fs::path path = dir / test.name;
    test.make(path);
    std::error_code why;
    EXPECT_EQ(ReadWholeFile(path, &why, 1 << 20), std::nullopt) << test.name;
    EXPECT_TRUE(why == test.why.default_error_condition()) << test.name << ": " << why.message();
  }
  EXPECT_EQ(NotARegularFile().message(), "Not a regular file");
}
#endif

#ifndef _WIN32  // symbolic links (Wine makes none) and POSIX special files
TEST(ReadWholeFile, RefusesMoreThanTheLimit) {
  testing::TempFolder dir("read_file_test");
  std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
  fs::create_symlink("ten", dir / "link");
  std::error_code why;
  EXPECT_EQ(ReadWholeFile(dir / "ten", &why, 10), "0123456789");
  EXPECT_EQ(ReadWholeFile(dir / "link", &why, 10), "0123456789");
  EXPECT_EQ(ReadWholeFile(dir / "ten", &why, 9), std::nullopt);
  EXPECT_EQ(why, std::errc::file_too_large);
}

// Files under /proc say they hold nothing and then give their text: the read goes on past
// the size the file had when opened, and the limit still holds.
TEST(ReadWholeFile, ReadsPastTheSizeTheFileReported) {
  const fs::path status = "/proc/self/status";
  ASSERT_EQ(fs::file_size(status), 0u);
  const std::optional<std::string> text = ReadWholeFile(status);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("Name:", 0), 0u) << *text;
  EXPECT_GT(text->size(), 100u);
  std::error_code why;
  EXPECT_EQ(ReadWholeFile(status, &why, text->size() / 2), std::nullopt);
  EXPECT_EQ(why, std::errc::file_too_large);
}
#endif

// A file counts as missing only when the system says nothing is there; a look that fails for
// any other reason gives that reason (Windows' C runtime names every failed look "missing").
TEST(ReadWholeFile, ALookThatFailsIsNotAMissingFile) {
  testing::TempFolder dir("read_file_test");
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  std::error_code why;
  EXPECT_EQ(ReadWholeFile(dir / "missing.toml", &why), std::nullopt);
  EXPECT_EQ(why, missing);
  EXPECT_EQ(ReadWholeFile(dir / "missing" / "file.toml", &why), std::nullopt);
  EXPECT_EQ(why, missing);

  struct Case {
    const char* name;
    fs::path file;
  };
  const std::vector<Case> cases = {
#ifdef _WIN32
      {"a name with a wildcard", dir / "hard*ware.toml"},
#else
      {"a name too long", dir / (std::string(300, 'a') + ".toml")},
      {"a folder without search permission", dir / "locked" / "hardware.toml"},
#endif
  };
#ifndef _WIN32
  fs::create_directory(dir / "locked");
  std::ofstream(dir / "locked" / "hardware.toml") << "a = 1\n";
  fs::permissions(dir / "locked", fs::perms::none);
  const testing::LookAsNobody nobody;
#endif
  for (const Case& test : cases) {
    why = {};
    EXPECT_EQ(ReadWholeFile(test.file, &why), std::nullopt) << test.name;
    EXPECT_TRUE(why) << test.name;
    EXPECT_NE(why, missing) << test.name << ": " << why.message();
  }
#ifndef _WIN32
  EXPECT_EQ(why, std::errc::permission_denied);
#endif
}

#ifdef _WIN32
// A device name stands for the device in any folder (on Windows 10, and under Wine, with an
// extension too): never opened, and never taken for a missing file.
TEST(ReadWholeFile, ADeviceNameIsNotARegularFile) {
  testing::TempFolder dir("read_file_test");
  for (const char* name : {"aux", "con", "nul", "com1", "aux.toml", "Nul.toml", "com1.toml"}) {
    std::error_code why;
    EXPECT_EQ(ReadWholeFile(dir / name, &why), std::nullopt) << name;
    EXPECT_EQ(why, NotARegularFile()) << name << ": " << why.message();
  }
}
#endif

}  // namespace
}  // namespace vyr::filesystem
