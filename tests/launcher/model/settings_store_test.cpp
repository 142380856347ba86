#include "launcher/model/settings_store.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#ifndef _WIN32
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include "nesting_fixture.h"
#include "support/path_fixtures.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"
#include "vyr/core/replace_file.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }

  void Write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Read(const fs::path& path) {
    return vyr::filesystem::ReadWholeFile(path).value_or("<missing>");
  }
  // Any "<name>.tmp" or "<name>.tmp.<letters>" other than `planted`.
  bool AnyTemporaryFile(const fs::path& planted = {}) {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.path() != planted &&
          path_to_utf8(entry.path().filename()).find(".tmp") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  testing::TempFolder root_{"settings_store_test"};
  fs::path dir_ = root_ / "settings";
  SettingsStore store_;
};

TEST_F(SettingsStoreTest, LoadsTopLevelValuesAsValueTexts) {
  struct Case {
    std::string text;
    Values values;
  };
  const Case cases[] = {
      {"", {{"a", std::nullopt}}},
      {"# c\nfullscreen = true # note\nvolume = 80\nname = 'x'\nscale = 1.0\n",
       {{"fullscreen", "true"},
        {"volume", "80"},
        {"name", "\"x\""},
        {"scale", "1.0"},
        {"Volume", std::nullopt}}},
      {"[t]\na = 1\n", {{"a", std::nullopt}, {"t", std::nullopt}}},
      {"a.b = 1\n", {{"a", std::nullopt}, {"a.b", std::nullopt}}},
      {"a = 1\nb = 0\na = 2\n", {{"a", "2"}, {"b", "0"}}},
      {"a = [1]\nb = { c = 1 }\nd = 1979-05-27\n",
       {{"a", std::nullopt}, {"b", std::nullopt}, {"d", std::nullopt}}},
      {"\xEF\xBB\xBFk = \"caf\xC3\xA9\"\r\n", {{"k", "\"caf\xC3\xA9\""}}},
  };
  for (const Case& test : cases) {
    Write(dir_ / "hardware.toml", test.text);
    store_.Load(dir_, {"hardware", "absent"});
    EXPECT_TRUE(store_.files().at("hardware").error.empty()) << test.text;
    EXPECT_EQ(store_.files().at("hardware").path, dir_ / "hardware.toml");
    EXPECT_TRUE(store_.files().at("absent").values.empty());
    for (const auto& [key, value] : test.values)
      EXPECT_EQ(store_.Get("hardware", key), value) << test.text << key;
  }
  EXPECT_EQ(store_.Get("nothing", "a"), std::nullopt);
}

TEST_F(SettingsStoreTest, UnreadableFileIsRefusedAndLeftUntouched) {
  const std::string text = "# 1\n# 2\n# 3\n# 4\n# 5\na = 1\nb = = 2\n";
  std::string description;
  try {
    static_cast<void>(toml::parse(text, std::string_view("x")));
  } catch (const toml::parse_error& failure) {
    description = std::string(failure.description());
  }
  ASSERT_FALSE(description.empty());
  Write(dir_ / "mapping.toml", text);
  store_.Load(dir_, {"mapping"});
  EXPECT_EQ(store_.Get("mapping", "a"), std::nullopt);
  std::string error;
  EXPECT_FALSE(store_.Save("mapping", {{"a", "2"}}, error));
  EXPECT_EQ(error, "settings/mapping.toml can't be read (line 7: " + description + ")");
  EXPECT_EQ(Read(dir_ / "mapping.toml"), text);
  EXPECT_FALSE(AnyTemporaryFile());
}

// toml++ parses nesting recursively: a small file nested some 30 000 levels deep would
// overflow the stack, so it is refused like any unreadable file.
TEST_F(SettingsStoreTest, DeeplyNestedFileIsRefusedWithoutParsing) {
  std::string text = "a = 1\n[";
  for (int i = 0; i < 30000; ++i) text += "a.";
  text += "a]\n";
  Write(dir_ / "hardware.toml", text);
  store_.Load(dir_, {"hardware"});
  EXPECT_EQ(store_.Get("hardware", "a"), std::nullopt);
  std::string error;
  EXPECT_FALSE(store_.Save("hardware", {{"a", "2"}}, error));
  EXPECT_EQ(error,
            "settings/hardware.toml can't be read (line 2: keys and tables nested too deeply)");
  EXPECT_EQ(Read(dir_ / "hardware.toml"), text);
}

// Nesting built across lines is refused like any unreadable file, naming its line.
TEST_F(SettingsStoreTest, NestingBuiltAcrossLinesIsRefused) {
  const std::string text = testing::NestedAcrossLines();
  Write(dir_ / "graphics.toml", text);
  store_.Load(dir_, {"graphics"});
  std::string error;
  EXPECT_FALSE(store_.Save("graphics", {{"a", "2"}}, error));
  EXPECT_EQ(error,
            "settings/graphics.toml can't be read (line 5: keys and tables nested too deeply)");
  EXPECT_EQ(Read(dir_ / "graphics.toml"), text);
}

// Dropping a duplicate must not shift the line that an error names.
TEST_F(SettingsStoreTest, ErrorAfterADuplicateNamesTheFilesOwnLine) {
  Write(dir_ / "hardware.toml", "a = 1\na = 2\nb = 3\nc = = 4\n");
  store_.Load(dir_, {"hardware"});
  const std::string& error = store_.files().at("hardware").error;
  const std::string prefix = "settings/hardware.toml can't be read (line 4: ";
  EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
}

// One tiny key a line (k0=1, k1=1, ...), then blank lines to `bytes`: what costs the most
// memory and time per byte among plain keys.
std::string TinyKeys(size_t bytes) {
  std::string text;
  for (size_t n = 0;; ++n) {
    const std::string line = "k" + std::to_string(n) + "=1\n";
    if (text.size() + line.size() > bytes) break;
    text += line;
  }
  return text.append(bytes - text.size(), '\n');
}

// A file at the size bound is read and saved; one byte more and it is treated as unreadable:
// its rows show their defaults and saving refuses to write over it, whether it was that large
// at the load or grew after it.
TEST_F(SettingsStoreTest, FilePastTheSizeBoundIsTreatedAsUnreadable) {
  const fs::path path = dir_ / "hardware.toml";
  const std::string at_bound = TinyKeys(kMaxSettingsFileBytes);
  Write(path, at_bound);
  store_.Load(dir_, {"hardware"});
  EXPECT_EQ(store_.Get("hardware", "k0"), "1");
  EXPECT_TRUE(store_.files().at("hardware").error.empty());
  std::string error;
  EXPECT_TRUE(store_.Save("hardware", {{"k0", "2"}}, error)) << error;

  const std::string refused = "settings/hardware.toml can't be read (larger than 512 KiB)";
  const std::string past = TinyKeys(kMaxSettingsFileBytes + 1);
  for (const bool past_at_load : {true, false}) {
    Write(path, past_at_load ? past : "k0 = 1\n");
    store_.Load(dir_, {"hardware"});
    if (!past_at_load) Write(path, past);
    EXPECT_EQ(store_.Get("hardware", "k1"), std::nullopt) << past_at_load;
    EXPECT_FALSE(store_.Save("hardware", {{"k0", "2"}}, error)) << past_at_load;
    EXPECT_EQ(error, refused) << past_at_load;
    EXPECT_EQ(Read(path), past) << past_at_load;
    EXPECT_FALSE(AnyTemporaryFile());
  }
}

// The files of one load together are bounded too: the file that would take them past the
// bound, and every such file after it, is treated as unreadable; a smaller one after it is
// still read.
TEST_F(SettingsStoreTest, FilesPastTheBoundTogetherAreTreatedAsUnreadable) {
  ASSERT_EQ(kMaxSettingsBytesTogether, 2 * kMaxSettingsFileBytes);
  const std::string half = TinyKeys(kMaxSettingsFileBytes);
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {"a", half, true},
      {"b", TinyKeys(kMaxSettingsFileBytes - 5), true},
      {"c", "k0=1\n", true},  // the bound exactly, with a and b
      {"d", "k0=1", false},
      {"e", "", true},
  };
  std::vector<std::string> names;
  for (const Case& test : cases) {
    Write(dir_ / (std::string(test.name) + ".toml"), test.text);
    names.push_back(test.name);
  }
  store_.Load(dir_, names);
  for (const Case& test : cases) {
    const std::string& error = store_.files().at(test.name).error;
    if (test.read) {
      EXPECT_EQ(error, "") << test.name;
      if (!test.text.empty()) {
        EXPECT_EQ(store_.Get(test.name, "k0"), "1") << test.name;
      }
      continue;
    }
    EXPECT_EQ(store_.Get(test.name, "k0"), std::nullopt);
    const std::string refused = "settings/" + std::string(test.name) +
                                ".toml can't be read (the settings files together are larger "
                                "than 1 MiB)";
    EXPECT_EQ(error, refused);
    std::string save_error;
    EXPECT_FALSE(store_.Save(test.name, {{"k0", "2"}}, save_error));
    EXPECT_EQ(save_error, refused);
    EXPECT_EQ(Read(dir_ / (std::string(test.name) + ".toml")), test.text);
  }
}

TEST_F(SettingsStoreTest, NameListedTwiceLoadsOnce) {
  Write(dir_ / "hardware.toml", "a = 1\n");
  store_.Load(dir_, {"hardware", "hardware"});
  EXPECT_EQ(store_.files().size(), 1u);
  EXPECT_EQ(store_.Get("hardware", "a"), "1");
}

TEST_F(SettingsStoreTest, SaveEditsKeepCommentsAndAreCached) {
  const std::string text =
      "# Hardware\r\nfullscreen = true # note\r\n\r\n[extra]\r\nvolume = 1\r\n";
  Write(dir_ / "hardware.toml", text);
  store_.Load(dir_, {"hardware"});
  std::string error = "untouched";
  ASSERT_TRUE(store_.Save("hardware",
                          {{"fullscreen", "false"}, {"volume", "80"}, {"volume", "+81"}}, error));
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(
      Read(dir_ / "hardware.toml"),
      "# Hardware\r\nfullscreen = false # note\r\nvolume = +81\r\n\r\n[extra]\r\nvolume = 1\r\n");
  fs::remove(dir_ / "hardware.toml");
  EXPECT_EQ(store_.Get("hardware", "fullscreen"), "false");
  EXPECT_EQ(store_.Get("hardware", "volume"), "+81");
  EXPECT_FALSE(AnyTemporaryFile());
}

TEST_F(SettingsStoreTest, SaveCreatesAMissingFolderAndFile) {
  const fs::path missing = root_ / "new" / "settings";
  store_.Load(missing, {});
  std::string error;
  ASSERT_TRUE(store_.Save("graphics", {{"vsync", "true"}}, error)) << error;
  EXPECT_EQ(Read(missing / "graphics.toml"), "vsync = true\n");
  EXPECT_EQ(store_.Get("graphics", "vsync"), "true");
}

#ifndef _WIN32  // POSIX permission bits and special files
TEST_F(SettingsStoreTest, SaveKeepsThePermissionBits) {
  Write(dir_ / "hardware.toml", "a = 1\n");
  fs::permissions(dir_ / "hardware.toml", fs::perms(0640));
  store_.Load(dir_, {"hardware"});
  std::string error;
  ASSERT_TRUE(store_.Save("hardware", {{"a", "2"}}, error));
  EXPECT_EQ(fs::status(dir_ / "hardware.toml").permissions(), fs::perms(0640));
}

// A save by another user (root, or a player of the file's group) leaves the file its owner's
// and keeps its mode; where the system lets the saver keep only the group, or nothing, the
// rest is as any save.
TEST_F(SettingsStoreTest, SaveKeepsTheOwnerWhereTheSystemAllows) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  const fs::path path = dir_ / "hardware.toml";
  struct Case {
    const char* name;
    uid_t saver;     // root, or a player in the groups 1000 and 1002
    uid_t uid, gid;  // the file's
    mode_t mode;     // one the saver may write
    uid_t kept_uid, kept_gid;
  };
  const Case cases[] = {
      {"root saves a player's file", 0, 1000, 1000, 0640, 1000, 1000},
      {"a player saves another's file of a group of theirs", 1000, 1001, 1002, 0664, 1000, 1002},
      {"a player saves another's file of another group", 1000, 1001, 1003, 0666, 1000, 1000},
  };
  ASSERT_EQ(chown(dir_.c_str(), 1000, 1000), 0);
  for (const Case& test : cases) {
    Write(path, "# mine\nvsync = true\n");
    ASSERT_EQ(chown(path.c_str(), test.uid, test.gid), 0);
    ASSERT_EQ(chmod(path.c_str(), test.mode), 0);
    // The player saves in a child of their own, as their own launcher would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const gid_t groups[] = {1000, 1002};
      if (test.saver != 0 && (setgroups(2, groups) != 0 || setgid(1000) != 0 ||
                              setuid(test.saver) != 0)) {
        _exit(3);
      }
      store_.Load(dir_, {"hardware"});
      std::string error;
      _exit(store_.Save("hardware", {{"vsync", "false"}}, error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test.name << ": " << status;
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, test.kept_uid) << test.name;
    EXPECT_EQ(after.st_gid, test.kept_gid) << test.name;
    EXPECT_EQ(after.st_mode & 07777, test.mode) << test.name;
    EXPECT_EQ(Read(path), "# mine\nvsync = false\n") << test.name;
    EXPECT_FALSE(AnyTemporaryFile()) << test.name;
  }
}

TEST_F(SettingsStoreTest, FolderThatCannotBeWritten) {
  Write(root_ / "file", "not a folder");
  const fs::path inside_file = root_ / "file" / "settings";
  store_.Load(inside_file, {"hardware"});
  std::string error;
  EXPECT_FALSE(store_.Save("hardware", {{"a", "1"}}, error));
  EXPECT_EQ(error, "Can't write " + path_to_utf8(inside_file / "hardware.toml.tmp"));
  EXPECT_EQ(Read(root_ / "file"), "not a folder");
}

TEST_F(SettingsStoreTest, FileThatExistsButCannotBeReadIsNotOverwritten) {
  fs::create_directories(dir_ / "hardware.toml" / "inner");
  store_.Load(dir_, {"hardware"});
  std::string error;
  EXPECT_FALSE(store_.Save("hardware", {{"a", "1"}}, error));
  // The system's own words: Windows refuses to replace a folder as access denied.
  const std::string reason = std::error_code(
#ifdef _WIN32
                                 EACCES, std::generic_category()
#else
                                 EISDIR, std::generic_category()
#endif
                                     )
                                 .message();
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(dir_ / "hardware.toml") + ": " + reason);
  EXPECT_TRUE(fs::exists(dir_ / "hardware.toml" / "inner"));
  EXPECT_FALSE(AnyTemporaryFile());
}

// An endless device, or a FIFO that would block the launcher for ever, is never opened for
// reading, and never replaced.
TEST_F(SettingsStoreTest, SpecialFileIsNotReadOrOverwritten) {
  const testing::HangGuard guard;
  for (const testing::SpecialFile& special : testing::SpecialFiles()) {
    const fs::path path = dir_ / "hardware.toml";
    special.make(path);
    const fs::file_type type = fs::symlink_status(path).type();
    store_.Load(dir_, {"hardware"});
    EXPECT_EQ(store_.Get("hardware", "a"), std::nullopt) << special.name;
    std::string error;
    EXPECT_FALSE(store_.Save("hardware", {{"a", "1"}}, error)) << special.name;
    EXPECT_EQ(error, "Can't replace " + path_to_utf8(path) + ": Not a regular file");
    EXPECT_EQ(fs::symlink_status(path).type(), type) << special.name;
    EXPECT_FALSE(AnyTemporaryFile());
    fs::remove(path);
  }
}

// Whatever already has the temporary file's name (a hard link to a file elsewhere, say)
// never receives the data and is left as it was; a fresh name is used instead.
#ifndef _WIN32  // symbolic links and FIFOs
TEST_F(SettingsStoreTest, TemporaryFileIsAlwaysANewFile) {
  const fs::path outside = root_ / "outside.txt";
  const fs::path planted = dir_ / "hardware.toml.tmp";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"hard link", [&] { fs::create_hard_link(outside, planted); }},
      {"link", [&] { fs::create_symlink(outside, planted); }},
      {"dangling link", [&] { fs::create_symlink(root_ / "nothing", planted); }},
      {"FIFO", [&] { testing::MakeFifo(planted); }},
      {"file", [&] { Write(planted, "left over"); }},
      {"folder", [&] { fs::create_directory(planted); }},
  };
  const testing::HangGuard guard;
  for (const Case& test : cases) {
    Write(outside, "outside");
    Write(dir_ / "hardware.toml", "a = 1\n");
    test.plant();
    const fs::file_type type = fs::symlink_status(planted).type();
    store_.Load(dir_, {"hardware"});
    std::string error;
    EXPECT_TRUE(store_.Save("hardware", {{"a", "2"}}, error)) << test.name << ": " << error;
    EXPECT_EQ(Read(dir_ / "hardware.toml"), "a = 2\n") << test.name;
    EXPECT_EQ(Read(outside), "outside") << test.name;
    EXPECT_EQ(fs::symlink_status(planted).type(), type) << test.name;
    if (type == fs::file_type::regular && !fs::equivalent(planted, outside)) {
      EXPECT_EQ(Read(planted), "left over") << test.name;
    }
    EXPECT_FALSE(AnyTemporaryFile(planted)) << test.name;
    fs::remove(planted);
  }
}
#endif

// A settings file that is a link: the file it leads to gets the edits and the link stays.
TEST_F(SettingsStoreTest, SaveWritesThroughALinkAndKeepsIt) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  struct Case {
    const char* name;
    fs::path link_to;  // what cfg.toml holds
    fs::path real;     // the file written
    fs::path middle;   // a second link on the way, to `real`
  };
  const Case cases[] = {
      {"relative", fs::path("..") / "elsewhere" / "real.toml", elsewhere / "real.toml", {}},
      {"absolute", elsewhere / "real.toml", elsewhere / "real.toml", {}},
      {"in the folder", "real.toml", dir_ / "real.toml", {}},
      {"two links", "middle.toml", elsewhere / "real.toml", elsewhere / "real.toml"},
  };
  for (const Case& test : cases) {
    const fs::path link = dir_ / "cfg.toml";
    Write(test.real, "# kept\nplain = false\n");
    fs::permissions(test.real, fs::perms(0640));
    if (!test.middle.empty()) fs::create_symlink(test.middle, dir_ / "middle.toml");
    fs::create_symlink(test.link_to, link);
    store_.Load(dir_, {"cfg"});
    EXPECT_EQ(store_.Get("cfg", "plain"), "false") << test.name;
    std::string error;
    ASSERT_TRUE(store_.Save("cfg", {{"plain", "true"}}, error)) << test.name << ": " << error;
    EXPECT_EQ(Read(test.real), "# kept\nplain = true\n") << test.name;
    EXPECT_EQ(fs::status(test.real).permissions(), fs::perms(0640)) << test.name;
    ASSERT_TRUE(fs::is_symlink(link)) << test.name;
    EXPECT_EQ(fs::read_symlink(link), test.link_to) << test.name;
    EXPECT_FALSE(AnyTemporaryFile()) << test.name;
    fs::remove(link);
    fs::remove(dir_ / "middle.toml");
    fs::remove(test.real);
  }
}

TEST_F(SettingsStoreTest, LinkThatLeadsNowhereGetsItsFileMade) {
  fs::create_directories(root_ / "elsewhere");
  fs::create_symlink(fs::path("..") / "elsewhere" / "new.toml", dir_ / "cfg.toml");
  store_.Load(dir_, {"cfg"});
  std::string error;
  ASSERT_TRUE(store_.Save("cfg", {{"plain", "true"}}, error)) << error;
  EXPECT_EQ(Read(root_ / "elsewhere" / "new.toml"), "plain = true\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "cfg.toml"));
}

TEST_F(SettingsStoreTest, LinkLoopIsNotReplaced) {
  fs::create_symlink("loop.toml", dir_ / "cfg.toml");
  fs::create_symlink("cfg.toml", dir_ / "loop.toml");
  std::string error;
  EXPECT_FALSE(vyr::filesystem::ReplaceFileContents(dir_ / "cfg.toml", "a = 1\n", error));
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(dir_ / "cfg.toml") +
                       ": Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(dir_ / "cfg.toml"));
  EXPECT_FALSE(AnyTemporaryFile());
}
#endif

// Only a file that the system says isn't there is written from nothing: one that can't be
// looked at (Windows' C runtime calls that "missing" too) would lose every key but the edits.
TEST_F(SettingsStoreTest, AFileThatCannotBeLookedAtIsNotWrittenFromNothing) {
  struct Case {
    const char* name;
    fs::path dir;
    std::string file;
  };
  const std::vector<Case> cases = {
#ifdef _WIN32
      {"a name with a wildcard", dir_, "hard*ware"},
#else
      {"a name too long", dir_, std::string(300, 'a')},
      {"a folder without search permission", root_ / "locked", "hardware"},
#endif
  };
#ifndef _WIN32
  fs::create_directory(root_ / "locked");
  Write(root_ / "locked" / "hardware.toml", "# kept\na = 1\nb = 2\n");
  fs::permissions(root_ / "locked", fs::perms::none);
#endif
  for (const Case& test : cases) {
    const fs::path path = test.dir / to_path(test.file + ".toml");
    std::string error;
    std::error_code why;
    {
#ifndef _WIN32
      const testing::LookAsNobody nobody;
#endif
      store_.Load(test.dir, {test.file});
      EXPECT_FALSE(store_.Save(test.file, {{"a", "3"}}, error)) << test.name;
      static_cast<void>(vyr::filesystem::ReadWholeFile(path, &why));
    }
    ASSERT_TRUE(why) << test.name;
    EXPECT_NE(why, std::make_error_code(std::errc::no_such_file_or_directory)) << test.name;
    EXPECT_EQ(error, "Can't replace " + path_to_utf8(path) + ": " + why.message()) << test.name;
  }
#ifndef _WIN32
  fs::permissions(root_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(Read(root_ / "locked" / "hardware.toml"), "# kept\na = 1\nb = 2\n");
#endif
  EXPECT_FALSE(AnyTemporaryFile());
}

#ifdef _WIN32
// A device name stands for the device in any folder (on Windows 10, and under Wine, with an
// extension too): the file is never opened, and the save says what it is.
TEST_F(SettingsStoreTest, ADeviceNameIsNotARegularFile) {
  for (const char* name : {"aux", "con", "nul", "com1"}) {
    store_.Load(dir_, {name});
    EXPECT_EQ(store_.Get(name, "a"), std::nullopt) << name;
    std::string error;
    EXPECT_FALSE(store_.Save(name, {{"a", "1"}}, error)) << name;
    EXPECT_EQ(error, "Can't replace " + path_to_utf8(dir_ / (std::string(name) + ".toml")) +
                         ": Not a regular file");
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}
#endif

// A path that UTF-8 can't hold is read, named with U+FFFD, and never written to.
TEST_F(SettingsStoreTest, APathThatUtf8CannotHoldIsNeverWritten) {
  const fs::path dir = root_ / testing::NotUtf8Name() / "settings";
  const auto text_of = [this](const char* file) {
    return path_to_utf8(root_ / to_path(testing::kNotUtf8NameText) / "settings" / file);
  };
  std::vector<std::string> names = {"graphics"};
#ifndef _WIN32  // Wine makes no file with such a name
  fs::create_directories(dir);
  Write(dir / "hardware.toml", "a = 1\n");
  Write(dir / "mapping.toml", "a = = 1\n");
  names.insert(names.end(), {"hardware", "mapping"});
#endif
  store_.Load(dir, names);
  std::string error;
  EXPECT_FALSE(store_.Save("graphics", {{"a", "2"}}, error));
  EXPECT_EQ(error, "Can't replace " + text_of("graphics.toml") + ": its path isn't valid Unicode");
#ifndef _WIN32
  EXPECT_EQ(store_.Get("hardware", "a"), "1");
  EXPECT_FALSE(store_.Save("hardware", {{"a", "2"}}, error));
  EXPECT_EQ(error, "Can't replace " + text_of("hardware.toml") + ": its path isn't valid Unicode");
  EXPECT_EQ(Read(dir / "hardware.toml"), "a = 1\n");
  EXPECT_FALSE(store_.Save("mapping", {{"a", "2"}}, error));
  EXPECT_EQ(error.rfind("settings/mapping.toml can't be read (line 1: ", 0), 0u) << error;
  EXPECT_FALSE(fs::exists(dir / "graphics.toml"));
#else
  EXPECT_FALSE(fs::exists(root_ / testing::NotUtf8Name()));
#endif
  EXPECT_FALSE(AnyTemporaryFile());
}

// An edit the text can't take without breaking it (its key is a table in that file), or that
// would write over what no row shows (an inline table, an array, a date), is not written; the
// other edits of that file aren't either, so the file never reads as saved with one of them
// missing.
TEST_F(SettingsStoreTest, AnEditTheFileCannotTakeFailsTheWholeFile) {
  struct Case {
    std::string text;
    std::string holds;  // what the file uses servers as
  };
  const Case cases[] = {
      {"plain = false\n[servers]\nname = \"a\"\n", "a table"},
      {"plain = false\nservers.x = 1\n", "a table"},
      {"plain = false\n[servers.eu]\n", "a table"},
      {"plain = false\nservers = { x = 1, y = \"two\" }\n", "a table"},
      {"plain = false\n[[servers]]\nname = \"a\"\n", "a table"},
      {"plain = false\nservers = [1, 2] # list\n", "an array"},
      {"plain = false\nservers = [\n  { x = 1 },\n]\n", "an array"},
      {"plain = false\nservers = []\n", "an array"},
      {"plain = false\nservers = 1979-05-27\n", "a date or time"},
      {"plain = false\nservers = 07:32:00\n", "a date or time"},
      {"plain = false\nservers = 1979-05-27 07:32:00Z\n", "a date or time"},
      {"plain = false\nservers = 1\nservers = [1]\n", "an array"},
  };
  for (const Case& test : cases) {
    Write(dir_ / "cfg.toml", test.text);
    store_.Load(dir_, {"cfg"});
    std::string error;
    EXPECT_FALSE(store_.Save("cfg", {{"plain", "true"}, {"servers", "true"}}, error)) << test.text;
    EXPECT_EQ(error, "Can't write servers in settings/cfg.toml: the file uses it as " + test.holds)
        << test.text;
    EXPECT_EQ(Read(dir_ / "cfg.toml"), test.text);
    EXPECT_EQ(store_.Get("cfg", "plain"), "false");
    EXPECT_EQ(store_.Get("cfg", "servers"), std::nullopt);
    EXPECT_FALSE(AnyTemporaryFile());
  }
}

// The file is read again at each save: what it holds now decides, not what the last load saw.
TEST_F(SettingsStoreTest, SaveLooksAtTheFileAsItIsNow) {
  Write(dir_ / "cfg.toml", "plain = false\nservers = 1\n");
  store_.Load(dir_, {"cfg"});
  const std::string changed[] = {"plain = false\nservers = { x = 1 }\n",
                                 "plain = false\nservers = = 1\n"};
  std::string error;
  Write(dir_ / "cfg.toml", changed[0]);
  EXPECT_FALSE(store_.Save("cfg", {{"servers", "2"}}, error));
  EXPECT_EQ(error, "Can't write servers in settings/cfg.toml: the file uses it as a table");
  EXPECT_EQ(Read(dir_ / "cfg.toml"), changed[0]);
  Write(dir_ / "cfg.toml", changed[1]);
  EXPECT_FALSE(store_.Save("cfg", {{"plain", "true"}}, error));
  EXPECT_EQ(error.rfind("settings/cfg.toml can't be read (line 2: ", 0), 0u) << error;
  EXPECT_EQ(Read(dir_ / "cfg.toml"), changed[1]);
  EXPECT_EQ(store_.Get("cfg", "servers"), "1");
  EXPECT_TRUE(store_.files().at("cfg").error.empty()) << "a later load decides again";
  EXPECT_FALSE(AnyTemporaryFile());
}

// A settings file marked read-only (no write permission; on Windows the read-only attribute)
// is kept as it is, in the system's words, whoever runs the launcher.
TEST_F(SettingsStoreTest, ReadOnlyFileIsNotReplaced) {
  const fs::path path = dir_ / "hardware.toml";
  const std::string text = "# mine\nvsync = true\n";
  struct Case {
    const char* name;
    fs::perms mode;  // the file's permission bits
    bool through_link;
  };
  const Case cases[] = {
      {"no write bit", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       false},
#ifndef _WIN32
      {"owner may not write", fs::perms(0464), false},
      {"read and run", fs::perms(0555), false},
      {"through a link", fs::perms(0444), true},
#endif
  };
  for (const Case& test : cases) {
    const fs::path real = test.through_link ? root_ / "real.toml" : path;
    Write(real, text);
    fs::permissions(real, test.mode);
#ifndef _WIN32
    if (test.through_link) fs::create_symlink(real, path);
#endif
    const fs::perms before = fs::status(real).permissions();
    store_.Load(dir_, {"hardware"});
    std::string error;
    EXPECT_FALSE(store_.Save("hardware", {{"vsync", "false"}}, error)) << test.name;
    EXPECT_EQ(error, "Can't replace " + path_to_utf8(real) + ": Permission denied") << test.name;
    EXPECT_EQ(Read(real), text) << test.name;
    EXPECT_EQ(fs::status(real).permissions(), before) << test.name;
    EXPECT_EQ(store_.Get("hardware", "vsync"), "true") << test.name;
    EXPECT_FALSE(AnyTemporaryFile()) << test.name;
    fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(path);
    fs::remove(real);
  }
}

TEST_F(SettingsStoreTest, ReplaceThatFailsRemovesTheTemporaryFile) {
  fs::create_directories(dir_ / "hardware.toml" / "inner");
  std::string error;
  EXPECT_FALSE(vyr::filesystem::ReplaceFileContents(dir_ / "hardware.toml", "a = 1\n", error));
  // In the system's own words: Windows refuses to replace a folder as access denied.
#ifdef _WIN32
  const std::string reason = "Permission denied";
#else
  const std::string reason = "Is a directory";
#endif
  EXPECT_EQ(error, "Can't replace " + path_to_utf8(dir_ / "hardware.toml") + ": " + reason);
  EXPECT_FALSE(AnyTemporaryFile());
}

#ifndef _WIN32  // file size limits are POSIX
TEST_F(SettingsStoreTest, WriteThatFailsLeavesTheFileAsItWas) {
  const std::string text = "a = 1\n";
  Write(dir_ / "hardware.toml", text);
  store_.Load(dir_, {"hardware"});
  // A file size limit makes the write fail the way a full disk does.
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool saved = store_.Save("hardware", {{"a", "\"" + std::string(100, 'x') + "\""}}, error);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, "Can't write " + path_to_utf8(dir_ / "hardware.toml.tmp"));
  EXPECT_EQ(Read(dir_ / "hardware.toml"), text);
  EXPECT_EQ(store_.Get("hardware", "a"), "1");
  EXPECT_FALSE(AnyTemporaryFile());
}
#endif

TEST_F(SettingsStoreTest, NamesThatAreNotPlainFileNamesStayInsideTheFolder) {
  Write(root_ / "escape.toml", "a = 1\n");
  const std::string names[] = {"../escape", "",    ".",   "..", "a/b", "a\\b", "c:x",
                               std::string("a\0b", 3), "not UTF-8 \xFF"};
  store_.Load(dir_, std::vector<std::string>(std::begin(names), std::end(names)));
  EXPECT_EQ(store_.Get("../escape", "a"), std::nullopt);
  for (const std::string& name : names) {
    std::string error;
    EXPECT_FALSE(store_.Save(name, {{"a", "2"}}, error)) << name;
    fs::path temporary = dir_ / to_path(name + ".toml");
    temporary += ".tmp";
    EXPECT_EQ(error, "Can't write " + path_to_utf8(temporary));
  }
  EXPECT_EQ(Read(root_ / "escape.toml"), "a = 1\n");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SettingsStoreTest, ReadWholeFileKeepsEveryByte) {
  const std::string bytes("a\r\nb\0c\xFF", 7);
  Write(dir_ / "raw", bytes);
  Write(dir_ / "empty", "");
  EXPECT_EQ(vyr::filesystem::ReadWholeFile(dir_ / "raw"), bytes);
  EXPECT_EQ(vyr::filesystem::ReadWholeFile(dir_ / "empty"), "");
  EXPECT_EQ(vyr::filesystem::ReadWholeFile(dir_ / "missing"), std::nullopt);
  EXPECT_EQ(vyr::filesystem::ReadWholeFile(dir_), std::nullopt);
}

}  // namespace
}  // namespace vyr::launcher
