/*
 * Checks ResetRowsToDefaults, which walks the rows and the parallel values by index and writes
 * each row's default into the current value where the two differ. It returns how many values
 * changed and leaves saved values untouched. It resets one page, or every page when the flag is
 * set.
 */
#include "launcher/model/reset_defaults.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

ConfigRow Row(std::string page, std::optional<std::string> default_value,
              RowKind kind = RowKind::kToggle) {
  ConfigRow row;
  row.page = std::move(page);
  row.key = "k";
  row.kind = kind;
  row.default_value = std::move(default_value);
  return row;
}

class ResetDefaultsTest : public testing::Test {
 protected:
  // Page A: two rows away from their defaults, one equal by number, one without default.
  // Page B: one row away. The key-binding page: one generated row away.
  std::vector<ConfigRow> rows_ = {
      Row("A", "true"),  Row("A", "1"), Row("A", std::nullopt),
      Row("A", "\"x\""), Row("B", "5"), Row("#bindings", "\"F5\"", RowKind::kKeybind)};
  // values_[i] belongs to rows_[i], and each starts with equal current and saved text.
  std::vector<SettingValue> values_ = {{"false", "false"}, {"1.0", "1.0"}, {"9", "9"},
                                       {"\"y\"", "\"y\""}, {"7", "7"},     {"\"F6\"", "\"F6\""}};
};

TEST_F(ResetDefaultsTest, ThePageResetsOnlyItsRowsCurrentValues) {
  EXPECT_EQ(ResetRowsToDefaults(rows_, values_, false, "A"), 2u);
  EXPECT_EQ(values_[0].current(), "true");
  // Values are compared as numbers, so "1.0" against the default "1" is no change and is not
  // counted.
  EXPECT_EQ(values_[1].current(), "1.0") << "1.0 already equals the default 1";
  EXPECT_EQ(values_[2].current(), "9") << "no default: never changed";
  EXPECT_EQ(values_[3].current(), "\"x\"");
  EXPECT_EQ(values_[4].current(), "7") << "another page";
  EXPECT_EQ(values_[0].saved(), "false") << "saved values stay until Save";
  // A second reset finds nothing left to change.
  EXPECT_EQ(ResetRowsToDefaults(rows_, values_, false, "A"), 0u);
}

TEST_F(ResetDefaultsTest, AllResetsEveryPageIncludingKeyBindings) {
  // With the flag set the page argument is ignored. Rows 0, 3, 4 and 5 change, the generated
  // key-binding row among them.
  EXPECT_EQ(ResetRowsToDefaults(rows_, values_, true, ""), 4u);
  EXPECT_EQ(values_[4].current(), "5");
  EXPECT_EQ(values_[5].current(), "\"F5\"");
  EXPECT_EQ(values_[5].saved(), "\"F6\"");
}

TEST_F(ResetDefaultsTest, PageNamesMatchExactly) {
  // Page names are matched case-sensitively, and with no rows nothing changes.
  EXPECT_EQ(ResetRowsToDefaults(rows_, values_, false, "a"), 0u);
  EXPECT_EQ(ResetRowsToDefaults({}, values_, true, ""), 0u);
}

TEST(ResetStatusText, CountOrAlreadyThere) {
  EXPECT_EQ(ResetStatusText(3), "3 setting(s) back to the defaults, not saved yet");
  EXPECT_EQ(ResetStatusText(0), "Already at the defaults");
}

}  // namespace
}  // namespace vyr::launcher
