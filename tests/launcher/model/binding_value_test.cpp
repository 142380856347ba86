/*
 * Tests the binding-value helpers: splitting a stored value into names, capping how many are
 * taken, choosing what of a long value is shown, joining names back into a stored value, and
 * turning key-chord names into display text. Most checks are tables of input and expected output.
 * ManyNames builds long values through JoinBindingValue, so each split or shown result can be
 * compared with the names that went in.
 */
#include "launcher/model/binding_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vyr::launcher {
namespace {

using Names = std::vector<std::string>;

TEST(SplitBindingValue, Table) {
  struct Case {
    std::string text;
    Names names;
  };
  const Case cases[] = {
      {"", {}},
      {"\"\"", {}},
      {"\" , \t,,\"", {}},
      {"\"Up,Down\"", {"Up", "Down"}},
      {"\" Up\t,  Down \"", {"Up", "Down"}},
      {"\",,Up,,,Down,\"", {"Up", "Down"}},
      {"Up,Down", {"Up", "Down"}},
      {"42", {"42"}},
      {"\"", {"\""}},
      {"\"a\\nb\"", {"a\nb"}},
      {"\"a\\tb\"", {"a\tb"}},
      {"\"a\\rb\"", {"a\rb"}},
      {"\"a\\\"b\"", {"a\"b"}},
      {"\"a\\\\b\"", {"a\\b"}},
      {"\"a\\xb\"", {"axb"}},
      {"\"a\\u0041\"", {"au0041"}},
      {"\"a\\\"", {"a\\"}},
      {"\"A,B,C,D,E\"", {"A", "B", "C", "D", "E"}},
      {"\"Ctrl+F5,WheelUp\"", {"Ctrl+F5", "WheelUp"}},
      {"\"a\\,b\"", {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBindingValue(c.text), c.names) << c.text;
}

// `count` names A, B, ... Z, AA, AB, ... joined as a stored value.
std::string ManyNames(size_t count, Names* names = nullptr) {
  Names made;
  for (size_t i = 0; i < count; ++i) {
    // For example, i = 27 gives 'B' from 27 % 26 = 1, then a second 'B' from 27 / 26 = 1, so "BB".
    std::string name(1, static_cast<char>('A' + i % 26));
    if (i >= 26) name += static_cast<char>('A' + i / 26 % 26);
    made.push_back(name);
  }
  if (names) *names = made;
  return JoinBindingValue(made);
}

TEST(SplitBindingValue, TakesAtMostTheNamesAskedFor) {
  Names all;
  const std::string value = ManyNames(100, &all);
  // A limit of 0 yields no names; limits past the 100 names yield all of them.
  for (const size_t max : {size_t{0}, size_t{1}, size_t{4}, size_t{100}, size_t{1000}}) {
    const Names names = SplitBindingValue(value, max);
    EXPECT_EQ(names, Names(all.begin(), all.begin() + std::min(max, all.size()))) << max;
  }
  // Skipped empty pieces don't use up the limit.
  EXPECT_EQ(SplitBindingValue("\" A , , B \"", 2), (Names{"A", "B"}));
}

// What is shown of a value: its first kShownBindingNames names, from no more than its first
// kShownBindingBytes bytes, and whether it holds more.
TEST(ShownBindingNames, FirstNamesOfALongValue) {
  Names all;
  const ShownBindings many = ShownBindingNames(ManyNames(100'000, &all));
  EXPECT_EQ(many.names, Names(all.begin(), all.begin() + kShownBindingNames));
  EXPECT_TRUE(many.more);

  const ShownBindings few = ShownBindingNames(ManyNames(4, &all));
  EXPECT_EQ(few.names, all);
  EXPECT_FALSE(few.more);

  // One name of a megabyte: shown cut where reading stops.
  const ShownBindings one = ShownBindingNames(JoinBindingValue({std::string(1 << 20, 'K')}));
  // A single name longer than the byte limit is cut to exactly kShownBindingBytes, and more is set
  // although no second name exists.
  EXPECT_EQ(one.names, Names{std::string(kShownBindingBytes, 'K')});
  EXPECT_TRUE(one.more);
}

TEST(JoinBindingValue, Table) {
  // Even no names give a quoted value, which splits back to none.
  EXPECT_EQ(JoinBindingValue({}), "\"\"");
  EXPECT_EQ(JoinBindingValue({"WheelUp", "WheelDown"}), "\"WheelUp,WheelDown\"");
  EXPECT_EQ(JoinBindingValue({"", "A"}), "\"A\"");
  EXPECT_EQ(JoinBindingValue({"Backslash", "a\"b"}), "\"Backslash,a\\\"b\"");
}

TEST(JoinBindingValue, SplitGivesTheNamesBack) {
  const Names names = {"Ctrl+Alt+Shift+Comma", "a\"b\\c", "MButton", "WheelDown"};
  // The round trip keeps quotes and backslashes inside names.
  EXPECT_EQ(SplitBindingValue(JoinBindingValue(names)), names);
}

TEST(KeyChordDisplayName, Table) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // Matching is case-sensitive ("semicolon" is kept), and a literal plus key after the separator
  // survives.
  const Case cases[] = {
      {"Return", "Enter"},
      {"Control", "Ctrl"},
      {"Plus", "="},
      {"Backslash", "\\"},
      {"Backtick", "`"},
      {"Ctrl+Semicolon", "Ctrl+;"},
      {"Ctrl+Alt+Shift+Comma", "Ctrl+Alt+Shift+,"},
      {"+", "+"},
      {"Ctrl++", "Ctrl++"},
      {"", ""},
      {"semicolon", "semicolon"},
      {"Shift+A", "Shift+A"},
      {"F5", "F5"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyChordDisplayName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace vyr::launcher
