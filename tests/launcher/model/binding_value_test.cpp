#include "launcher/model/binding_value.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBindingValue(c.text), c.names) << c.text;
}

TEST(JoinBindingValue, Table) {
  EXPECT_EQ(JoinBindingValue({}), "\"\"");
  EXPECT_EQ(JoinBindingValue({"WheelUp", "WheelDown"}), "\"WheelUp,WheelDown\"");
  EXPECT_EQ(JoinBindingValue({"", "A"}), "\"A\"");
  EXPECT_EQ(JoinBindingValue({"Backslash", "a\"b"}), "\"Backslash,a\\\"b\"");
}

TEST(JoinBindingValue, SplitGivesTheNamesBack) {
  const Names names = {"Ctrl+Alt+Shift+Comma", "a\"b\\c", "MButton", "WheelDown"};
  EXPECT_EQ(SplitBindingValue(JoinBindingValue(names)), names);
}

TEST(KeyChordDisplayName, Table) {
  struct Case {
    std::string name;
    std::string shown;
  };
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
