// The Windows forms of reading and replacing a file: only files on disk are read, the
// temporary file is always a new one, and folders with any name work.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "vyr/core/final_file.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"
#include "vyr/core/replace_file.h"

namespace vyr::filesystem {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so "\n" is compared byte for byte, and bypasses
// ReadWholeFile so the checks don't rely on the code under test; a file that can't be opened gives
// an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReplaceFileWindowsTest : public ::testing::Test {
 protected:
  testing::TempFolder dir_{"replace_file_windows"};
  // The folder is not created here: the first ReplaceFileContents call makes it, and its non-ASCII
  // name, built from UTF-8 bytes by to_path, has to survive the conversion to a wide Windows path.
  fs::path settings_ = dir_ / to_path("Einstellungen \xC3\xA4\xE2\x82\xAC") / "hardware.toml";
};

TEST_F(ReplaceFileWindowsTest, ReplacesTheFileInAFolderWithAnyName) {
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 2\n", error)) << error;
  EXPECT_EQ(ReadWholeFile(settings_), "a = 2\n");
  EXPECT_FALSE(fs::exists(settings_.string() + ".tmp"));
}

TEST_F(ReplaceFileWindowsTest, ALeftoverTemporaryFileIsLeftAloneAndANewOneUsed) {
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
  fs::path temporary = settings_;
  temporary += ".tmp";
  // A stale file at the temporary name: the next replace must pick another name and must neither
  // truncate nor delete this one.
  std::ofstream(temporary, std::ios::binary) << "left by a crash";
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 2\n", error)) << error;
  EXPECT_EQ(Read(settings_), "a = 2\n");
  EXPECT_EQ(Read(temporary), "left by a crash");
}

TEST_F(ReplaceFileWindowsTest, AHardLinkAtTheTemporaryNameIsNotWrittenThrough) {
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside, std::ios::binary) << "keep me";
  fs::path temporary = settings_;
  temporary += ".tmp";
  // If the writer opened the existing ".tmp" instead of creating a new file, its bytes would land
  // in outside.txt through this link.
  fs::create_hard_link(outside, temporary);
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 2\n", error)) << error;
  EXPECT_EQ(Read(settings_), "a = 2\n");
  EXPECT_EQ(Read(outside), "keep me");
}

TEST_F(ReplaceFileWindowsTest, AFolderInThePlaceOfTheFileIsAnErrorAndLeavesNoTemporaryFile) {
  // The folder holds an entry, so renaming a file over it cannot succeed.
  fs::create_directories(settings_ / "inner");
  std::string error;
  EXPECT_FALSE(ReplaceFileContents(settings_, "a = 1\n", error));
  // Errors read "Can't replace <UTF-8 path>: <reason>", with the reason given in portable wording.
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(settings_) + ": Permission denied");
  EXPECT_FALSE(fs::exists(settings_.string() + ".tmp"));
}

// Windows refuses to move a file over one with the read-only attribute; Wine's MoveFileExW
// replaces it and drops the attribute. Either way the file stays as it is.
TEST_F(ReplaceFileWindowsTest, AReadOnlyFileIsNotReplaced) {
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
  // SetFileAttributesW returns nonzero on success.
  ASSERT_TRUE(SetFileAttributesW(settings_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(ReplaceFileContents(settings_, "a = 2\n", error));
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(settings_) + ": Permission denied");
  EXPECT_EQ(Read(settings_), "a = 1\n");
  EXPECT_NE(GetFileAttributesW(settings_.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_FALSE(fs::exists(settings_.string() + ".tmp"));
  // Clearing read-only lets the temporary folder be deleted afterwards.
  SetFileAttributesW(settings_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file moved over another carries its own attributes: the replacement is made with the
// old file's, as the POSIX form keeps the mode. The archive bit marks the change.
TEST_F(ReplaceFileWindowsTest, TheFileKeepsItsHiddenSystemAndOtherAttributes) {
  struct Case {
    DWORD before;
    DWORD after;
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
  };
  // Only these four bits are compared; the file system may set others on its own.
  constexpr DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_READONLY;
  std::string error;
  // Worked case: a file set to FILE_ATTRIBUTE_NORMAL comes back with only FILE_ATTRIBUTE_ARCHIVE,
  // while hidden plus system gains the archive bit and keeps both.
  for (const Case& c : cases) {
    // Each round starts from a plain file, because the previous round reset the attributes at its
    // end.
    ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
    ASSERT_TRUE(SetFileAttributesW(settings_.c_str(), c.before));
    ASSERT_TRUE(ReplaceFileContents(settings_, "a = 2\n", error)) << error;
    EXPECT_EQ(Read(settings_), "a = 2\n");
    EXPECT_EQ(GetFileAttributesW(settings_.c_str()) & kShown, c.after) << c.before;
    EXPECT_FALSE(fs::exists(settings_.string() + ".tmp"));
    SetFileAttributesW(settings_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // A new file is a plain one.
  const fs::path fresh = settings_.parent_path() / "mapping.toml";
  ASSERT_TRUE(ReplaceFileContents(fresh, "b = 1\n", error)) << error;
  // With no old file to copy attributes from, only the archive bit is expected.
  EXPECT_EQ(GetFileAttributesW(fresh.c_str()) & kShown, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

// Read-only stays refused when other attributes come with it.
TEST_F(ReplaceFileWindowsTest, AHiddenReadOnlyFileIsNotReplaced) {
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 1\n", error)) << error;
  ASSERT_TRUE(
      SetFileAttributesW(settings_.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(ReplaceFileContents(settings_, "a = 2\n", error));
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(settings_) + ": Permission denied");
  EXPECT_EQ(Read(settings_), "a = 1\n");
  EXPECT_EQ(
      GetFileAttributesW(settings_.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
      static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  SetFileAttributesW(settings_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FinalFileWindows, PlainPathsAreTheirOwnFilesAndLosePrefixesOnlyBeforeADriveOrShare) {
  testing::TempFolder dir("final_file_windows");
  std::ofstream(dir / "plain.toml") << "a = 1\n";
  std::error_code error;
  // FinalFile returns a plain path unchanged, even for a file that does not exist, and leaves the
  // error code clear.
  EXPECT_EQ(FinalFile(dir / "plain.toml", error), dir / "plain.toml");
  EXPECT_EQ(FinalFile(dir / "missing.toml", error), dir / "missing.toml");
  EXPECT_FALSE(error);

  struct Case {
    const wchar_t* path;
    const wchar_t* plain;
  };
  const Case cases[] = {
      {L"\\\\?\\C:\\games\\settings\\hardware.toml", L"C:\\games\\settings\\hardware.toml"},
      {L"\\\\?\\z:\\a", L"z:\\a"},
      {L"\\\\?\\UNC\\server\\share\\a.toml", L"\\\\server\\share\\a.toml"},
      {L"\\\\?\\Volume{0b1c}\\a.toml", L"\\\\?\\Volume{0b1c}\\a.toml"},
      {L"C:\\a.toml", L"C:\\a.toml"},
      {L"\\\\?\\", L"\\\\?\\"},
  };
  // The "\\?\" prefix is dropped only before a drive letter or "UNC\" (which becomes
  // "\\server\share"); a volume path and the bare prefix stay whole.
  for (const Case& c : cases) EXPECT_EQ(WithoutVerbatimPrefix(c.path), c.plain);
}

// Saving through a symbolic link writes the file it leads to and keeps the link. Wine 8 makes
// no Windows links (its CreateSymbolicLinkW answers success and makes nothing): the case runs
// where a link can be made, on Windows with the right to make one.
TEST_F(ReplaceFileWindowsTest, ASymbolicLinkIsFollowedAndKept) {
  std::string error;
  const fs::path target = dir_ / "elsewhere" / "hardware.toml";
  ASSERT_TRUE(ReplaceFileContents(target, "a = 1\n", error)) << error;
  fs::create_directories(settings_.parent_path());
  // The flag lets the link be made without administrator rights where Windows allows that; failure
  // is handled below by skipping.
  const bool made = CreateSymbolicLinkW(settings_.c_str(), target.c_str(),
                                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD link_attributes = GetFileAttributesW(settings_.c_str());
  // CreateSymbolicLinkW's answer alone is not trusted: the path must also exist and be a reparse
  // point.
  if (!made || link_attributes == INVALID_FILE_ATTRIBUTES ||
      (link_attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "no symbolic links can be made here";
  }
  std::error_code link_error;
  const std::optional<fs::path> final_file = FinalFile(settings_, link_error);
  ASSERT_TRUE(final_file) << link_error.message();
  // fs::equivalent compares file identity, so any spelling of the target's path passes.
  EXPECT_TRUE(fs::equivalent(*final_file, target));
  ASSERT_TRUE(ReplaceFileContents(settings_, "a = 2\n", error)) << error;
  EXPECT_EQ(Read(target), "a = 2\n");
  // The link stays a link; the replacement was not moved over it as a regular file.
  EXPECT_NE(GetFileAttributesW(settings_.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
}

TEST(ReadWholeFileWindows, DevicesAndPipesAreNotRead) {
  std::error_code why;
  // The NUL device is refused with a reason rather than read as an empty file.
  EXPECT_EQ(ReadWholeFile("NUL", &why), std::nullopt);
  EXPECT_TRUE(why);
  // A pipe with nobody writing would block a plain read forever.
  const wchar_t* name = L"\\\\.\\pipe\\kestrel_read_file_test";
  const HANDLE pipe =
      CreateNamedPipeW(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadWholeFile(name, &why), std::nullopt);
  // The pipe is closed only after the read has returned, so the case above really met a pipe with
  // no writer.
  CloseHandle(pipe);
}

TEST(ReadWholeFileWindows, MissingFilesAndFoldersSayWhyInPortableTerms) {
  testing::TempFolder dir("read_file_windows");
  std::error_code why;
  EXPECT_EQ(ReadWholeFile(dir / "missing.toml", &why), std::nullopt);
  // Windows error codes are mapped to std::errc values, so callers can compare them the same way
  // on every platform.
  EXPECT_EQ(why, std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadWholeFile(dir.path(), &why), std::nullopt);
  // Passing a folder's path reports is_a_directory, not an access error.
  EXPECT_EQ(why, std::errc::is_a_directory);
  std::ofstream(dir / "big.toml", std::ios::binary) << std::string(100, 'x');
  // The third argument is a byte limit: a 100-byte file with limit 99 gives file_too_large, and
  // with limit 100 it is read in full, so the limit is inclusive.
  EXPECT_EQ(ReadWholeFile(dir / "big.toml", &why, 99), std::nullopt);
  EXPECT_EQ(why, std::errc::file_too_large);
  EXPECT_EQ(ReadWholeFile(dir / "big.toml", &why, 100), std::string(100, 'x'));
}

}  // namespace
}  // namespace vyr::filesystem
#endif
