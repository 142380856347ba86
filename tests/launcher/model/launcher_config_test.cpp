/*
 * Drives LoadLauncherConfig over a temporary folder holding common.toml and launcher.toml.
 * common.toml must be present before the game file is looked at. The game file then hides,
 * replaces or appends rows, and it overrides the game table and theme values. The tests cover the
 * error texts (full path for missing or unparsable files, file name only for row errors), the caps
 * on list lengths and file size, special files, deep nesting, and the GetNumberOr and GetStringOr
 * helpers.
 */
#include "launcher/model/launcher_config.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <fstream>

#include "nesting_fixture.h"
#include "support/path_fixtures.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

// A fresh launcher folder per test; the files are written by each test.
class LauncherConfigTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, std::string_view text) {
    // Binary mode writes the bytes exactly as given, so the line numbers and sizes the tests
    // expect match what they wrote.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Loads both files; fails the test when the load fails.
  LauncherConfig Load(std::string_view common, std::string_view game) {
    Write("common.toml", common);
    Write("launcher.toml", game);
    LauncherConfig config;
    std::string error;
    // EXPECT rather than ASSERT, so a failed load still returns a config and the caller's checks
    // report on it.
    EXPECT_TRUE(LoadLauncherConfig(dir_, config, error)) << error;
    return config;
  }

  // The load's error text; the out value must stay as it was.
  std::string LoadError() {
    LauncherConfig config;
    config.name = "before";
    std::string error = "old";
    // The sentinel name shows that a failed load writes nothing into config.
    EXPECT_FALSE(LoadLauncherConfig(dir_, config, error));
    EXPECT_EQ(config.name, "before");
    return error;
  }

  std::string PathOf(const std::string& name) const { return path_to_utf8(dir_ / name); }

  testing::TempFolder dir_{"launcher_config_test"};
};

std::vector<std::string> KeysOf(const LauncherConfig& config) {
  std::vector<std::string> keys;
  for (const ConfigRow& row : config.rows) keys.push_back(row.key);
  return keys;
}

TEST_F(LauncherConfigTest, MissingFilesNameTheirFullPath) {
  // Nothing has been written yet, and common.toml is reported first.
  EXPECT_EQ(LoadError(), PathOf("common.toml") + " is missing");
  Write("launcher.toml", "= broken");
  // A broken launcher.toml goes unreported while common.toml is missing, so common.toml is looked
  // for before the game file is parsed.
  EXPECT_EQ(LoadError(), PathOf("common.toml") + " is missing");
  fs::remove(dir_ / "launcher.toml");
  Write("common.toml", "");
  EXPECT_EQ(LoadError(), PathOf("launcher.toml") + " is missing");
  // A folder with the file's name counts as missing.
  fs::create_directory(dir_ / "launcher.toml");  // a folder can't be read as a file
  EXPECT_EQ(LoadError(), PathOf("launcher.toml") + " is missing");
}

// A folder whose path UTF-8 can't hold is read all the same; messages name it with U+FFFD.
TEST_F(LauncherConfigTest, AFolderThatUtf8CannotHoldIsNamedWithTheReplacementCharacter) {
  const fs::path folder = dir_ / testing::NotUtf8Name();
  const auto text_of = [this](const char* file) {
    // The expected text builds the folder from kNotUtf8NameText, the form the message is expected
    // to carry.
    return path_to_utf8(dir_ / to_path(testing::kNotUtf8NameText) / file);
  };
  LauncherConfig config;
  std::string error;
  EXPECT_FALSE(LoadLauncherConfig(folder, config, error));
  EXPECT_EQ(error, text_of("common.toml") + " is missing");
#ifndef _WIN32  // Wine makes no file with such a name
  fs::create_directory(folder);
  std::ofstream(folder / "common.toml") << "";
  std::ofstream(folder / "launcher.toml") << "x = = 1\n";
  EXPECT_FALSE(LoadLauncherConfig(folder, config, error));
  // rfind with start position 0 checks only that the error begins with the path and the line.
  EXPECT_EQ(error.rfind(text_of("launcher.toml") + ", line 1: ", 0), 0u) << error;
  std::ofstream(folder / "launcher.toml") << "[game]\nname = \"Kestrel\"\n";
  EXPECT_TRUE(LoadLauncherConfig(folder, config, error)) << error;
  EXPECT_EQ(config.name, "Kestrel");
#endif
}

TEST_F(LauncherConfigTest, SyntaxErrorNamesPathLineAndDescription) {
  Write("common.toml", "");
  Write("launcher.toml", std::string(11, '\n') + "x = = 1\n");
  const std::string error = LoadError();
  const std::string prefix = PathOf("launcher.toml") + ", line 12: ";
  ASSERT_EQ(error.substr(0, prefix.size()), prefix) << error;
  EXPECT_GT(error.size(), prefix.size());
}

TEST_F(LauncherConfigTest, RowErrorsNameTheFileOnly) {
  // A row error names the row by its key, or by its label when it has no key, and gives the file
  // name without its folder.
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"[[row]]\nkey = 'a'\nkind = 'Toggle'", ""}, "common.toml: row 'a': unknown kind 'Toggle'"},
      {{"", "[[row]]\nlabel = 'Volume'"}, "launcher.toml: row 'Volume' has no key"},
      {{"[[row]]\nkey = 'b'\nchoices = [1, 2]", ""},
       "common.toml: row 'b': a choice is [value, \"label\"]"},
      {{"", "[[row]]\nkey = 'c'\nkind = 'select'"}, "launcher.toml: row 'c' has no choices"},
  };
  for (const auto& [files, expected] : cases) {
    Write("common.toml", files.first);
    Write("launcher.toml", files.second);
    EXPECT_EQ(LoadError(), expected);
  }
}

TEST_F(LauncherConfigTest, EmptyGameFileKeepsTheSharedDescription) {
  const LauncherConfig config = Load(R"(
pages = ["a", 1, "b"]
safe_mode = ["--safe", false]
game = { name = "Ignored here" }
[[row]]
key = "vsync"
[[row]]
key = "fps"
)",
                                     "");
  // The game table written in common.toml is not read, so the name stays "Game". Non-string
  // entries in pages and safe_mode become empty strings in their places.
  EXPECT_EQ(config.name, "Game");
  EXPECT_EQ(config.pages, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(config.safe_mode, (std::vector<std::string>{"--safe", ""}));
  EXPECT_EQ(KeysOf(config), (std::vector<std::string>{"vsync", "fps"}));
  // With no game table giving required_files, the list stays empty.
  EXPECT_TRUE(config.required_files.empty());
}

TEST_F(LauncherConfigTest, ReadsTheGameTable) {
  struct Case {
    const char* game;
    std::string name;
    std::vector<std::string> required;
    std::vector<std::string> safe_mode;
  };
  // A non-string name keeps "Game". An empty safe_mode list replaces the shared one. A safe_mode
  // that is no list, and a top-level pages or safe_mode in the game file, are ignored.
  const Case cases[] = {
      {"[game]\nname = 'Kestrel'\nrequired_files = ['a.pak', 3]",
       "Kestrel",
       {"a.pak", ""},
       {"--common"}},
      {"[game]\nname = 5", "Game", {}, {"--common"}},
      {"[game]\nsafe_mode = []", "Game", {}, {}},
      {"[game]\nsafe_mode = ['-x', 1]", "Game", {}, {"-x", ""}},
      {"[game]\nsafe_mode = '-x'", "Game", {}, {"--common"}},
      {"game = 1\npages = ['x']\nsafe_mode = ['-y']", "Game", {}, {"--common"}},
  };
  for (const Case& c : cases) {
    const LauncherConfig config = Load("safe_mode = ['--common']", c.game);
    EXPECT_EQ(config.name, c.name) << c.game;
    EXPECT_EQ(config.required_files, c.required) << c.game;
    EXPECT_EQ(config.safe_mode, c.safe_mode) << c.game;
    // Pages come only from common.toml, which has none here, so the game file's top-level pages in
    // the last case stay unread.
    EXPECT_TRUE(config.pages.empty()) << c.game;
  }
}

// Two shared rows have the key fps and one row has no key, so the tests can tell whether hiding
// and replacing act on all matches or only the first.
constexpr const char* kSharedRows = R"(
[[row]]
key = "fps"
label = "first fps"
[[row]]
kind = "button"
label = "logs"
[[row]]
key = "vsync"
[[row]]
key = "fps"
label = "second fps"
)";

TEST_F(LauncherConfigTest, HideRemovesSharedRowsOnly) {
  // Hiding drops every shared row with the key (here both fps rows) but not a game row with it. A
  // keyless row, an empty or non-string entry, and a hide that is no list hide nothing.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"common.hide = ['fps']", {"", "vsync"}},
      {"common.hide = ['fps']\n[[row]]\nkey = 'fps'", {"", "vsync", "fps"}},
      {"common.hide = ['']", {"fps", "vsync", "fps"}},
      {"common.hide = [7]", {"fps", "vsync", "fps"}},
      {"common.hide = ['vsync', 'nothing']", {"fps", "", "fps"}},
      {"common.hide = 'fps'", {"fps", "", "vsync", "fps"}},
  };
  for (const auto& [game, keys] : cases) {
    EXPECT_EQ(KeysOf(Load(kSharedRows, game)), keys) << game;
  }
}

TEST_F(LauncherConfigTest, GameRowsReplaceInPlaceOrAppend) {
  const LauncherConfig config = Load(kSharedRows, R"(
[[row]]
key = "fps"
page = "Other"
kind = "slider"
[[row]]
kind = "button"
label = "logs"
[[row]]
key = "new"
label = "new one"
[[row]]
key = "vsync"
label = "game vsync"
[[row]]
key = "new"
label = "new two"
)");
  // The game's fps row and its vsync row each replace the first shared row with their key, in
  // place. The game's keyless button is appended instead, and the second "new" replaces the first
  // appended "new".
  EXPECT_EQ(KeysOf(config), (std::vector<std::string>{"fps", "", "vsync", "fps", "", "new"}));
  // The whole first fps row is replaced; the second one stays.
  EXPECT_EQ(config.rows[0].label, "fps");
  EXPECT_EQ(config.rows[0].page, "Other");
  EXPECT_EQ(config.rows[0].kind, RowKind::kSlider);
  EXPECT_EQ(config.rows[3].label, "second fps");
  EXPECT_EQ(config.rows[2].label, "game vsync");
  EXPECT_EQ(config.rows[4].label, "logs");
  EXPECT_EQ(config.rows[5].label, "new two");
}

TEST_F(LauncherConfigTest, ThemesApplyInOrderAndDeriveLast) {
  const LauncherConfig config = Load(R"(
[theme]
bg = "#FFFFFF"
border = "#010203"
bg2 = "#040506"
tagline = "shared"
body_font = "fonts/body.ttf"
wordmark = [{ text = "KES" }]
)",
                                     R"(
[theme]
bg2 = "oops"
text = "#000000"
wordmark = "keep"
)");
  const ThemeColors& c = config.theme.colors;
  EXPECT_EQ(c.bg, 0xFFFFFFFFu);
  // "#040506" packs as 0xFF060504: alpha in the top byte, then blue, green and red. The game's
  // "oops" leaves the value as it was.
  EXPECT_EQ(c.bg2, 0xFF060504u);     // the game file names bg2, so the shared value stays
  // The explicit border is overwritten, because derived colors are computed after both files have
  // applied.
  EXPECT_EQ(c.border, 0xFFCCCCCCu);  // recomputed from white bg and black text
  EXPECT_EQ(config.theme.tagline, "shared");
  // Font paths are taken relative to the launcher folder.
  EXPECT_EQ(config.theme.body_font, dir_ / "fonts/body.ttf");
  ASSERT_EQ(config.theme.wordmark.size(), 1u);
  // The game's wordmark is a string rather than a list, so the shared one stays.
  EXPECT_EQ(config.theme.wordmark[0].text, "KES");
}

TEST_F(LauncherConfigTest, NoThemeTablesGiveTheDefaultTheme) {
  // A theme that is not a table is ignored.
  const LauncherConfig config = Load("theme = 1", "");
  const Theme expected = DefaultTheme();
  EXPECT_EQ(config.theme.colors.bg2, expected.colors.bg2);
  EXPECT_EQ(config.theme.colors.accent_text, expected.colors.accent_text);
  EXPECT_EQ(config.theme.tagline, "Razeriiled");
}

TEST_F(LauncherConfigTest, HostileFilesAreErrorsNotCrashes) {
  std::string deep_header = "[a";
  // A header of 100000 dotted parts, far past the nesting bound.
  for (int i = 0; i < 100000; ++i) deep_header += ".a";
  const std::string cases[] = {
      deep_header + "]\n",
      "x = " + std::string(100000, '[') + std::string(100000, ']'),
      std::string("\xEF\xBB\xB9\x00\xFF[=", 7),
      "[=",
  };
  for (const std::string& text : cases) {
    Write("common.toml", text);
    Write("launcher.toml", "");
    const std::string prefix = PathOf("common.toml") + ", line 1: ";
    EXPECT_EQ(LoadError().substr(0, prefix.size()), prefix);
  }
}

// Rows past the count are ignored, even broken ones; a game row that replaces a shared one
// still does.
TEST_F(LauncherConfigTest, KeepsTheFirstEntriesOfHugeLists) {
  std::string common = "pages = [";
  // Twice each cap is written, so the truncation shows.
  for (size_t i = 0; i < 2 * kMaxPages; ++i) common += "'p" + std::to_string(i) + "', ";
  common += "]\n";
  for (size_t i = 0; i < kMaxRows; ++i) common += "[[row]]\nkey = 'c" + std::to_string(i) + "'\n";
  // This broken row lies past kMaxRows and is never checked, so the load still succeeds.
  common += "[[row]]\nkind = 'broken'\n";
  std::string game = "game.required_files = [";
  for (size_t i = 0; i < 2 * kMaxRequiredFiles; ++i) game += "'f" + std::to_string(i) + "', ";
  game += "]\n[[row]]\nkey = 'c1'\nlabel = 'Replaced'\nkind = 'choice'\nchoices = [";
  for (size_t i = 0; i < 2 * kMaxChoices; ++i) game += "[" + std::to_string(i) + ", 'x'], ";
  game += "]\n[[row]]\nkey = 'added'\n";
  const LauncherConfig config = Load(common, game);
  EXPECT_EQ(config.pages.size(), kMaxPages);
  EXPECT_EQ(config.pages.back(), "p" + std::to_string(kMaxPages - 1));
  EXPECT_EQ(config.required_files.size(), kMaxRequiredFiles);
  // "added" is dropped because the shared rows already fill kMaxRows, while the replacement of c1
  // still lands in place.
  ASSERT_EQ(config.rows.size(), kMaxRows);
  EXPECT_EQ(config.rows.back().key, "c" + std::to_string(kMaxRows - 1));
  EXPECT_EQ(config.rows[1].label, "Replaced");
  ASSERT_EQ(config.rows[1].choices.size(), kMaxChoices);
  // Choices are capped too, and the first ones are kept in order.
  EXPECT_EQ(config.rows[1].choices.back().value, std::to_string(kMaxChoices - 1));
}

TEST_F(LauncherConfigTest, RefusesFilesPastTheSizeLimit) {
  // "# " (2 bytes), kMaxDescriptionFileBytes - 3 x's and "\n" (1 byte) add up to exactly the
  // limit.
  const std::string comment = "# " + std::string(kMaxDescriptionFileBytes - 3, 'x') + "\n";
  Load(comment, "");  // exactly the limit
  Write("common.toml", comment + " ");
  EXPECT_EQ(LoadError(), PathOf("common.toml") + " is larger than 256 KiB");
}

// A FIFO would block the launcher before its window, an endless device would fill memory:
// neither is read, and each reads as a file that can't be opened.
TEST_F(LauncherConfigTest, SpecialFilesAreNotRead) {
  const testing::HangGuard guard;
  // Each special file in turn stands in for each of the two files, with the other file written
  // empty.
  for (const std::string name : {"common.toml", "launcher.toml"}) {
    for (const testing::SpecialFile& special : testing::SpecialFiles()) {
      for (const char* file : {"common.toml", "launcher.toml"}) fs::remove(dir_ / file);
      special.make(dir_ / name);
      Write(name == "common.toml" ? "launcher.toml" : "common.toml", "");
      // Reported like a missing file, so no read blocks or runs on.
      EXPECT_EQ(LoadError(), PathOf(name) + " is missing") << special.name;
    }
  }
}

// Nesting built across many lines is refused at the line where it passes the bound (it
// once crashed the launcher while toml++ freed the tables), in either file.
TEST_F(LauncherConfigTest, NestingBuiltAcrossLinesIsRefusedAtItsLine) {
  const std::string nested = testing::NestedAcrossLines();
  for (const std::string name : {"common.toml", "launcher.toml"}) {
    Write("common.toml", name == "common.toml" ? nested : "");
    Write("launcher.toml", name == "launcher.toml" ? nested : "");
    EXPECT_EQ(LoadError(), PathOf(name) + ", line 5: keys and tables nested too deeply");
  }
}

// Dots and brackets in texts, comments and lists nest nothing, however many one line holds.
TEST_F(LauncherConfigTest, MarksInStringsAndCommentsLoad) {
  const std::string dots(1001, '.');
  std::string safe_mode = "safe_mode = [";
  for (int i = 0; i < 1001; ++i) safe_mode += "\"1.5\", ";
  // The comment, the 1001 quoted "1.5" texts and the help text each put over a thousand dots or
  // brackets on one line, yet they nest nothing.
  const LauncherConfig config =
      Load("# " + dots + "\n" + safe_mode + "]\n[[row]]\nkey = 'k'\nhelp = '" + dots + "[{'\n", "");
  EXPECT_EQ(config.safe_mode.size(), 1001u);
  ASSERT_EQ(config.rows.size(), 1u);
  EXPECT_EQ(config.rows[0].help, dots + "[{");
}

TEST(ParseTomlFile, AcceptsDeepButReasonableNesting) {
  // 999 dots in a header and in a key: some 2000 levels, deep but within the bound.
  std::string text = "[a";
  // Each header dot and each key dot adds one level, some 2000 with both together.
  for (int i = 0; i < 999; ++i) text += ".a";
  text += "]\nb";
  for (int i = 0; i < 999; ++i) text += ".b";
  text += " = 1\n";
  const testing::TempFolder dir("nesting");
  std::ofstream(dir / "deep.toml", std::ios::binary) << text;
  toml::table table;
  std::string error;
  EXPECT_TRUE(ParseTomlFile(dir / "deep.toml", table, error)) << error;
}

// Floats that are not finite count as absent.
TEST(GetNumberOr, TakesFiniteFloatsAndExactIntegers) {
  const toml::table t = toml::parse(R"(
top = 9007199254740992
above = 9007199254740993
bottom = -9007199254740992
below = -9007199254740993
half = 1.5
huge = 1e308
not_a_number = nan
infinite = inf
negative_infinite = -inf
text = "1"
flag = true
)",
                                    std::string_view("test"));
  // 2^53 and its negative are exactly representable and are accepted. One past either is refused,
  // as are non-finite floats, strings, booleans and missing keys; all of these give the fallback
  // -1.
  const std::pair<const char*, double> cases[] = {
      {"top", 9007199254740992.0},
      {"above", -1},
      {"bottom", -9007199254740992.0},
      {"below", -1},
      {"half", 1.5},
      {"huge", 1e308},
      {"not_a_number", -1},
      {"infinite", -1},
      {"negative_infinite", -1},
      {"text", -1},
      {"flag", -1},
      {"missing", -1},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(GetNumberOr(t, key, -1), expected) << key;
  }
}

TEST(GetStringOr, TakesStringsOnly) {
  const toml::table t = toml::parse("s = 'x'\ni = 1\nb = true", std::string_view("test"));
  // Only strings are taken. An integer or a boolean gives the fallback rather than a converted
  // text.
  EXPECT_EQ(GetStringOr(t, "s", "d"), "x");
  EXPECT_EQ(GetStringOr(t, "i", "d"), "d");
  EXPECT_EQ(GetStringOr(t, "b", "d"), "d");
  EXPECT_EQ(GetStringOr(t, "missing", "d"), "d");
}

}  // namespace
}  // namespace vyr::launcher
