#include "launcher/model/setting_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vyr::launcher {
namespace {

// "changed" is decided when a text is written, by ValuesEqual, whichever text was written.
TEST(SettingValue, ChangedFollowsEveryWrite) {
  struct Case {
    const char* name;
    std::function<void(SettingValue&)> write;
    bool changed;
  };
  const Case cases[] = {
      {"made unchanged", [](SettingValue& v) { v = SettingValue("5", "5"); }, false},
      {"made changed", [](SettingValue& v) { v = SettingValue("5", "4"); }, true},
      {"made equal as numbers", [](SettingValue& v) { v = SettingValue("1", "1.0"); }, false},
      {"current edited", [](SettingValue& v) { v.SetCurrent("6"); }, true},
      {"current edited back", [](SettingValue& v) { v.SetCurrent("1"); }, false},
      {"quoted is no number", [](SettingValue& v) { v.SetCurrent("\"1\""); }, true},
      {"saved catches up", [](SettingValue& v) { v.SetSaved("\"1\""); }, false},
      {"saved moves on", [](SettingValue& v) { v.SetSaved("7"); }, true},
  };
  SettingValue value;
  EXPECT_FALSE(value.changed());
  for (const Case& c : cases) {
    c.write(value);
    EXPECT_EQ(value.changed(), c.changed) << c.name;
  }
}

// The stamp names the write of the current text: each write a new one, copies the same.
TEST(SettingValue, EachWriteOfTheCurrentTextHasItsOwnStamp) {
  SettingValue value("1", "1");
  const SettingValue copy = value;
  EXPECT_EQ(copy.current_stamp(), value.current_stamp());
  const uint64_t first = value.current_stamp();
  value.SetSaved("2");
  EXPECT_EQ(value.current_stamp(), first);
  value.SetCurrent("1");
  EXPECT_NE(value.current_stamp(), first) << "the same text written again";
  EXPECT_NE(SettingValue("1", "1").current_stamp(), copy.current_stamp());
}

}  // namespace
}  // namespace vyr::launcher
