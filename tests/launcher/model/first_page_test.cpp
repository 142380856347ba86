/*
 * Checks that FirstPageWithRows returns the first listed page that has at least one row, or an
 * empty name when none has. Page names are compared byte for byte, and rows on pages not in the
 * list do not count.
 */
#include "launcher/model/first_page.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

std::vector<ConfigRow> RowsOn(std::vector<std::string> pages) {
  std::vector<ConfigRow> rows;
  for (std::string& page : pages) {
    rows.emplace_back();
    rows.back().page = std::move(page);
  }
  return rows;
}

TEST(FirstPageWithRows, SkipsListedPagesWithoutRows) {
  struct Case {
    std::vector<std::string> pages;
    std::vector<std::string> row_pages;
    std::string expected;
  };
  // The pages list decides the order: with rows on both B and A, A comes first because it is
  // listed first.
  const Case cases[] = {
      {{"A", "B"}, {"B"}, "B"}, {{"A", "B"}, {"B", "A"}, "A"},
      {{"A"}, {"a", "A "}, ""},  // names match byte for byte
      {{}, {"#bindings"}, ""},   // generated rows name no listed page
      {{"A"}, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstPageWithRows(c.pages, RowsOn(c.row_pages)), c.expected);
  }
}

}  // namespace
}  // namespace vyr::launcher
