/*
 * Picks the page the launcher opens on: the first listed page that some row names. Names compare
 * exactly, so an empty page name matches rows that have no page.
 */
#include "launcher/model/first_page.h"

#include <algorithm>

namespace vyr::launcher {

bool PageHasRows(const std::vector<ConfigRow>& rows, const std::string& page) {
  return std::any_of(rows.begin(), rows.end(),
                     [&page](const ConfigRow& row) { return row.page == page; });
}

std::string FirstPageWithRows(const std::vector<std::string>& pages,
                              const std::vector<ConfigRow>& rows) {
  for (const std::string& page : pages) {
    if (PageHasRows(rows, page)) return page;
  }
  // Empty when `pages` is empty or none of them has rows.
  return {};
}

}  // namespace vyr::launcher
