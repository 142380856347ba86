/*
 * Tests the two text rewriters for config files, EditConfigText and DropEarlierConfigDuplicates,
 * by comparing whole output strings with exact expectations. Each edit case is also run through
 * CheckEditProperty, which must return an empty string, so a general property is checked alongside
 * every literal result. Edits that EditConfigText leaves out are collected through an optional
 * vector of SkippedConfigEdit and compared as (key, reason) pairs in edit order. The corpus test
 * parses every file in a data folder and edits each top-level key plus a fixed set of awkward
 * keys. It then runs the property check on four variants of each document.
 */
#include "vyr/core/cvar/config_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config_edit_property.h"

namespace vyr::cvar {
namespace {

using testing::CheckEditProperty;
using ::testing::ElementsAre;
using testing::TryParse;

// One row of the edit table: a label streamed on failure, the input text, the edits applied in the
// order given, and the whole text expected back.
struct EditCase {
  const char* name;
  std::string text;
  std::vector<ConfigEdit> edits;
  std::string expected;
};

// New keys go above the first table header. In "tables present", b exists only under [t], so "b =
// 3" is added after "a = 1" and before the blank line, while the b inside [t] stays 2. Line
// endings follow the document, so CRLF input gets CRLF lines. A missing final newline stays
// missing: "a = 1" plus b gives "a = 1\nb = 2", while the empty document gets "k = true\n".
TEST(EditConfigText, HardDocuments) {
  // The bom prefix must stay at the very front of the output; in "bom only" the added key comes
  // after it and ends with a newline.
  const std::string bom = "\xEF\xBB\xBF";
  // Lines inside multi-line strings, arrays and inline tables are not keys or headers, so "k = 1"
  // inside a triple-quoted string is left alone and the real k after it is edited. A replaced
  // multi-line value loses its whole span but keeps the comment after its closing delimiter. Among
  // several edits to one key the last non-empty value wins ("a = 4"). A key that would add lines,
  // or a dotted edit key, is written quoted with escapes and never becomes a path or header.
  const EditCase cases[] = {
      {"crlf", "a = 1\r\nb = 2\r\n", {{"b", "3"}, {"c", "4"}}, "a = 1\r\nb = 3\r\nc = 4\r\n"},
      {"bom", bom + "a = 1\n", {{"a", "2"}}, bom + "a = 2\n"},
      {"bom only", bom, {{"k", "1"}}, bom + "k = 1\n"},
      {"no final newline, add", "a = 1", {{"b", "2"}}, "a = 1\nb = 2"},
      {"no final newline, replace", "a = 1", {{"a", "5"}}, "a = 5"},
      {"empty", "", {{"k", "true"}}, "k = true\n"},
      {"only comments", "# one\n# two", {{"k", "1"}}, "# one\n# two\nk = 1"},
      {"tables present", "a = 1\n\n[t]\nb = 2\n", {{"b", "3"}}, "a = 1\nb = 3\n\n[t]\nb = 2\n"},
      {"only tables", "# top\n[t]\nx = 1\n", {{"x", "2"}}, "# top\nx = 2\n[t]\nx = 1\n"},
      {"array of tables", "[[p]]\nk = 1\n", {{"p", "1"}, {"k", "9"}}, "k = 9\n[[p]]\nk = 1\n"},
      {"quoted keys",
       "\"fullscreen\" = true # c\n'vsync' = 0\n",
       {{"fullscreen", "false"}, {"vsync", "1"}},
       "\"fullscreen\" = false # c\n'vsync' = 1\n"},
      {"dotted key is a table", "a.b = 1\n", {{"a", "2"}}, "a.b = 1\n"},
      {"dotted edit key is quoted", "a.b = 1\n", {{"a.b", "2"}}, "a.b = 1\n\"a.b\" = 2\n"},
      {"multi-line basic string",
       "s = \"\"\"\nk = 1\n[t]\n\"\"\"\nk = 2\n",
       {{"k", "3"}, {"n", "4"}},
       "s = \"\"\"\nk = 1\n[t]\n\"\"\"\nk = 3\nn = 4\n"},
      {"multi-line literal string",
       "s = '''\n[t]\nk = 1'''\n",
       {{"k", "2"}},
       "s = '''\n[t]\nk = 1'''\nk = 2\n"},
      {"multi-line value replaced",
       "s = \"\"\"\nold\n\"\"\" # note\nk = 1\n",
       {{"s", "\"new\""}},
       "s = \"new\" # note\nk = 1\n"},
      {"string ending in quotes",
       "s = \"\"\"x\"\"\"\"\" # c\nk = 1\n",
       {{"k", "2"}},
       "s = \"\"\"x\"\"\"\"\" # c\nk = 2\n"},
      {"escaped quotes",
       "s = \"\"\"a\\\"\"\"\nk = 1\n\"\"\"\nk = 2\n",
       {{"k", "3"}},
       "s = \"\"\"a\\\"\"\"\nk = 1\n\"\"\"\nk = 3\n"},
      {"multi-line array with comments",
       "arr = [ # open ]\n  1, # ]\n  \"]\",\n] # after\nz = 0\n",
       {{"arr", "[5]"}},
       "arr = [5] # after\nz = 0\n"},
      {"inline table",
       "t = { a = [1,\n 2], b = \"}\" }\nk = 1\n",
       {{"t", "5"}, {"k", "2"}},
       "t = 5\nk = 2\n"},
      {"trailing comment and spacing",
       "a\t=\t1   # keep me\n  b=2\n",
       {{"a", "\"x\""}, {"b", "3"}},
       "a\t=\t\"x\"   # keep me\n  b=3\n"},
      {"date with a space", "d = 1979-05-27 07:32:00Z # c\n", {{"d", "1"}}, "d = 1 # c\n"},
      {"duplicates edit the last", "a = 1\na = 2 # last\n", {{"a", "3"}}, "a = 1\na = 3 # last\n"},
      {"later edit wins, empty skipped", "a = 1\n", {{"a", "2"}, {"a", "4"}, {"a", ""}}, "a = 4\n"},
      {"keys that would add lines stay one key",
       "a = 1\n",
       {{"x = 1\n[evil]", "1"}, {"", "2"}},
       "a = 1\n\"x = 1\\n[evil]\" = 1\n\"\" = 2\n"},
      {"invalid UTF-8 key skipped", "a = 1\n", {{"\xC3", "1"}}, "a = 1\n"},
  };
  for (const EditCase& test : cases) {
    EXPECT_EQ(EditConfigText(test.text, test.edits), test.expected) << test.name;
    // An empty string from CheckEditProperty means its check held for this case; any other text is
    // its report, streamed with the case name.
    EXPECT_EQ(CheckEditProperty(test.text, test.edits), "") << test.name;
  }
}

// Every edit that does not reach the output must appear in the skipped list with its reason, and
// edits that are applied must not appear there.
TEST(EditConfigText, ReportsEveryEditItLeavesOut) {
  struct SkipCase {
    const char* name;
    std::string text;
    std::vector<ConfigEdit> edits;
    std::string expected;
    // Expected (key, reason) pairs, in the order the edits were given.
    std::vector<std::pair<std::string, ConfigEditSkip>> skipped;
  };
  // In "dotted key", two edits to servers produce a single entry. "in edit order" shows three
  // reasons in edit order: an empty value gives kNoValue, a name used by a table header gives
  // kKeyNamesTable, and a key that is not UTF-8 gives kKeyNotUtf8. The k edit is still applied.
  // "nothing left out" expects an empty list.
  const SkipCase cases[] = {
      {"table header",
       "plain = false\n[servers]\nx = 1\n",
       {{"servers", "true"}, {"plain", "true"}},
       "plain = true\n[servers]\nx = 1\n",
       {{"servers", ConfigEditSkip::kKeyNamesTable}}},
      {"dotted key",
       "plain = false\nservers.x = 1\n",
       {{"plain", "true"}, {"servers", "2"}, {"servers", "3"}},
       "plain = true\nservers.x = 1\n",
       {{"servers", ConfigEditSkip::kKeyNamesTable}}},
      {"array of tables",
       "[[servers]]\n",
       {{"servers", "1"}},
       "[[servers]]\n",
       {{"servers", ConfigEditSkip::kKeyNamesTable}}},
      {"in edit order",
       "[t]\n",
       {{"e", ""}, {"t", "1"}, {"\xC3", "1"}, {"k", "1"}},
       "k = 1\n[t]\n",
       {{"e", ConfigEditSkip::kNoValue},
        {"t", ConfigEditSkip::kKeyNamesTable},
        {"\xC3", ConfigEditSkip::kKeyNotUtf8}}},
      {"only skipped", "a = 1\n", {{"a", ""}}, "a = 1\n", {{"a", ConfigEditSkip::kNoValue}}},
      {"nothing left out", "a = 1\n[t]\n", {{"a", "2"}, {"b", "3"}}, "a = 2\nb = 3\n[t]\n", {}},
  };
  for (const SkipCase& test : cases) {
    std::vector<SkippedConfigEdit> skipped;
    EXPECT_EQ(EditConfigText(test.text, test.edits, &skipped), test.expected) << test.name;
    std::vector<std::pair<std::string, ConfigEditSkip>> got;
    // Flattening to pairs lets the whole list be compared in one EXPECT_EQ, with a readable diff.
    for (const SkippedConfigEdit& skip : skipped) got.emplace_back(skip.key, skip.reason);
    EXPECT_EQ(got, test.skipped) << test.name;
  }
}

// Only the last definition of a key within the same table survives. A bare a and a quoted "a" are
// the same key, and a multi-line array definition is dropped whole. Keys under a header are
// reported with the table prefix, as in "t.x". Each [[p]] element is its own table, so its x is
// not a duplicate. Text inside a multi-line string never counts as a definition.
TEST(DropEarlierConfigDuplicates, KeepsTheLastDefinitionPerTable) {
  struct DropCase {
    std::string text;
    std::string expected;
    // The keys whose earlier definitions were removed, in dotted form.
    std::vector<std::string> dropped;
  };
  const DropCase cases[] = {
      {"a = 1 # first\nb = 0\na = 2 # last", "b = 0\na = 2 # last", {"a"}},
      {"a = [\n1,\n]\n\"a\" = 2\n", "\"a\" = 2\n", {"a"}},
      {"a.b = 1\na.b = 2\n", "a.b = 2\n", {"a.b"}},
      {"x = 1\n[t]\nx = 2\nx = 3\n", "x = 1\n[t]\nx = 3\n", {"t.x"}},
      {"[[p]]\nx = 1\n[[p]]\nx = 2\n", "[[p]]\nx = 1\n[[p]]\nx = 2\n", {}},
      {"s = \"\"\"\na = 1\n\"\"\"\na = 2\n", "s = \"\"\"\na = 1\n\"\"\"\na = 2\n", {}},
  };
  for (const DropCase& test : cases) {
    std::vector<std::string> dropped;
    EXPECT_EQ(DropEarlierConfigDuplicates(test.text, dropped), test.expected) << test.text;
    EXPECT_EQ(dropped, test.dropped) << test.text;
  }
}

// Kept as blank lines, dropped definitions leave every other line at its number.
TEST(DropEarlierConfigDuplicates, CanKeepTheLineNumbers) {
  // With kKeepBlank every dropped line becomes an empty line that keeps its own ending. "a =
  // [\r\n1,\r\n]" spans three lines and leaves "\r\n\r\n\r\n", and a dropped line without an
  // ending leaves nothing after its predecessor's newline. The line "c = = 4" is not a valid
  // definition, yet it passes through untouched. Text without duplicates comes back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"a = 1\na = 2\nb = 3\nc = = 4\n", "\na = 2\nb = 3\nc = = 4\n"},
      {"a = [\r\n1,\r\n]\r\nb = 0\r\na = 2", "\r\n\r\n\r\nb = 0\r\na = 2"},
      {"s = \"\"\"\nx\n\"\"\" # c\ns = 1\n", "\n\n\ns = 1\n"},
      {"x = 1\n[t]\nx = 2 # last line, no ending\nx = 3", "x = 1\n[t]\n\nx = 3"},
      {"a = 1\nb = 2\n", "a = 1\nb = 2\n"},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> dropped;
    EXPECT_EQ(DropEarlierConfigDuplicates(text, dropped, DroppedLines::kKeepBlank), expected)
        << text;
  }
}

// The input defines volume twice, which TOML does not allow; after dropping, the text parses and
// volume reads the later value, 7.
TEST(DropEarlierConfigDuplicates, MakesTheTextReadableWithItsLastValues) {
  const std::string text = "# c\nvolume = 1\nmute = true\nvolume = 7\n";
  std::vector<std::string> dropped;
  const auto table = TryParse(DropEarlierConfigDuplicates(text, dropped));
  // ASSERT stops the test before table is dereferenced when the parse fails.
  ASSERT_TRUE(table);
  EXPECT_EQ(table->get("volume")->value<int64_t>(), 7);
  EXPECT_THAT(dropped, ElementsAre("volume"));
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode hands the file's bytes over unchanged, so CRLF documents stay CRLF.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts '\r' before every '\n': "a\nb" becomes "a\r\nb".
std::string WithCrlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(EditConfigText, KeepsEverythingElseOverTheCorpus) {
  // Eight values of different TOML kinds; next++ % 8 cycles through them, so the ninth edit gets
  // "true" again, and the 8 must match the array's length.
  const char* values[] = {"true",  "-7",           "2.5",       "\"text\"",
                          "'lit'", "[1, \"two\"]", "{ a = 1 }", "1979-05-27"};
  int documents = 0;
  for (const auto& file : std::filesystem::directory_iterator(TEST_DATA_DIR "/config_corpus")) {
    const std::string text = ReadFile(file.path());
    const auto table = TryParse(text);
    ASSERT_TRUE(table) << file.path();
    std::vector<ConfigEdit> edits;
    size_t next = 0;
    // Every top-level key the parser found gets an edit, so replacement is exercised on whatever
    // each document holds.
    for (const auto& [key, node] : *table)
      edits.push_back({std::string(key.str()), values[next++ % 8]});
    // Extra keys cover a name with a space, a dotted name, a name with a newline and a header, and
    // a lone quote.
    for (const char* key :
         {"added", "new key", "fullscreen", "a.b", "x\n[t]", "\"", "display", "profile"}) {
      edits.push_back({key, values[next++ % 8]});
    }
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    // Each document is checked as read, with CRLF endings, with the bom prefix, and without a
    // final newline.
    for (const std::string& variant : {text, WithCrlf(text), "\xEF\xBB\xBF" + text, trimmed}) {
      EXPECT_EQ(CheckEditProperty(variant, edits), "") << file.path();
    }
    ++documents;
  }
  // Requiring at least 8 documents makes an empty or misplaced corpus folder fail instead of
  // passing with no checks.
  EXPECT_GE(documents, 8);
}

}  // namespace
}  // namespace vyr::cvar
