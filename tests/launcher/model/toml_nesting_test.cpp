#include "launcher/model/toml_nesting.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <string>
#include <utility>

#include "nesting_fixture.h"

namespace vyr::launcher {
namespace {

using testing::BuiltDepth;
using testing::DottedKey;
using testing::NestedAcrossLines;
using testing::Repeat;

// The scanner's count equals what toml++ builds: it refuses the document one level below
// its depth and lets it through at its depth.
TEST(FindOverNestedLine, CountsTheLevelsTomlBuilds) {
  const std::pair<const char*, std::string> cases[] = {
      {"flat", "a = 1\nb = 'x'\n"},
      {"dotted key", "a.b.c = 1\n"},
      {"quoted dots are one key", "\"a.b.c\" = 1\n'd.e' = 2\n"},
      {"header", "[a.b.c]\nx = 1\n"},
      {"header and dotted key", "[a . \"q.q\" . c]\nd.e.f = [[1]]\n"},
      {"array of tables", "[[a]]\nx = 1\n"},
      {"nested arrays of tables", "[[a]]\n[[a.b]]\n[a.b.c]\nd = {}\n"},
      {"a new element starts empty", "[[a]]\n[[a.b]]\n[[a]]\n[a.b.c.d]\nx = 1\n"},
      {"quoted header parts", "[[\"a\"]]\n[['a'.b]]\n[a.\"b\".c]\n"},
      {"empty containers", "a = []\nb = {}\n"},
      {"inline tables with dotted keys", "x = { a.b.c = [ { d.e = 1 } ] }\n"},
      {"arrays across lines", "x = [\n  [ # a comment [[[[\n    1, 2,\n  ],\n  { a = [] },\n]\n"},
      {"strings and comments hold marks",
       "s = \"[[{{...\"\nt = '[{.'  # [[[...\n"
       "m = \"\"\"\n[[[\n...{{{\n\"\"\"\nl = '''\n[a.b.c]\n'''\n"},
      {"multi-line strings in arrays", "x = [\"\"\"\n]]\"\"\", '''\n[[''', \"\\\"[\"]\ny.z = 1\n"},
      {"escapes and extra quotes", "s = \"\\\"\\\\\"\nm = \"\"\"a\\\"\"\"\"\"\ny = [[[]]]\n"},
      {"closing quotes run", "m = '''x'''''\nn = [[1]]\n"},
      {"key dots after a nested value", "x = { a = [1], b.c.d = 2, e = { f.g = 3 } }\n"},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF[[a]]\r\n[a.b]\r\nc.d = [\r\n  {},\r\n]\r\n"},
      {"deep but reasonable",
       "[" + std::string("a") + Repeat(".a", 999) + "]\n" + DottedKey(999) + " = 1\n"},
      {"nested across lines, shallow", NestedAcrossLines(3)},
  };
  for (const auto& [name, text] : cases) {
    const size_t depth = BuiltDepth(toml::parse(text, std::string_view(name)));
    EXPECT_EQ(FindOverNestedLine(text, depth), 0u) << name << ", " << depth << " levels";
    if (depth > 0) {
      EXPECT_NE(FindOverNestedLine(text, depth - 1), 0u) << name << ", " << depth << " levels";
    }
  }
}

// Dots and brackets in strings and comments nest nothing, however many a line holds.
TEST(FindOverNestedLine, StringsAndCommentsLoadWhateverTheyHold) {
  const std::string marks = Repeat(".[{", 5000);
  const std::string texts[] = {
      "help = \"" + marks + "\"\n",    "# " + marks + "\nx = 1\n",
      "a = '''\n" + marks + "\n'''\n", "safe_mode = [" + Repeat("\"1.5\", ", 5000) + "]\n",
      "x = [ # " + marks + "\n1]\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(FindOverNestedLine(text), 0u) << text.substr(0, 40);
  }
}

// The line named is the one on which the bound is first passed.
TEST(FindOverNestedLine, NamesTheLineWhereTheBoundIsPassed) {
  // Each line of the fixture adds 1000 levels (its inline table, 998 dots, its array) to
  // the first line's array: line 5 passes 4000.
  static_assert(kMaxNestingDepth == 4000);
  EXPECT_EQ(FindOverNestedLine(NestedAcrossLines(120)), 5u);
  EXPECT_EQ(FindOverNestedLine(NestedAcrossLines(3)), 0u);
  const std::pair<std::string, size_t> cases[] = {
      {"a = 1\n[" + DottedKey(kMaxNestingDepth) + "]\n", 2},
      {"a = 1\n[" + DottedKey(kMaxNestingDepth - 1) + "]\n", 0},
      {"\n\n" + DottedKey(kMaxNestingDepth) + " = 1\n", 0},
      {"\n\n" + DottedKey(kMaxNestingDepth + 1) + " = 1\n", 3},
      {"[a]\n" + DottedKey(kMaxNestingDepth) + " = 1\n", 2},
      {"x = " + Repeat("[", kMaxNestingDepth) + Repeat("]", kMaxNestingDepth), 0},
      {"x = " + Repeat("[\n", kMaxNestingDepth + 1) + Repeat("]", kMaxNestingDepth + 1),
       kMaxNestingDepth + 1},
  };
  for (const auto& [text, line] : cases) {
    EXPECT_EQ(FindOverNestedLine(text), line) << text.substr(0, 40);
  }
  // Arrays of tables along the path count twice.
  std::string arrays;
  std::string path = "a";
  for (size_t i = 0; i < kMaxNestingDepth / 2; ++i) {
    arrays += "[[" + path + "]]\n";
    path += ".a";
  }
  EXPECT_EQ(FindOverNestedLine(arrays), 0u);
  EXPECT_EQ(FindOverNestedLine(arrays + "[[" + path + "]]\n"), kMaxNestingDepth / 2 + 1);
}

// Broken text never fails the scan: what toml++ refuses it may count any way it likes.
TEST(FindOverNestedLine, BrokenTextIsScanned) {
  const std::string texts[] = {
      "x = [",        "x = ]]]]",   "[[",
      "[a.",          "\"unclosed", "s = \"\"\"never closed\n[a]\n",
      "x = { a. = [", "= 1",        std::string("\0[a]\n", 5),
      "x = {,,,=}",
  };
  for (const std::string& text : texts) EXPECT_EQ(FindOverNestedLine(text), 0u) << text;
}

}  // namespace
}  // namespace vyr::launcher
