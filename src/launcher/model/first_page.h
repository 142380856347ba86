#pragma once
// The page the launcher opens on.
#include <string>
#include <vector>

#include "launcher/model/config_rows.h"

namespace vyr::launcher {

// Whether some row names `page` exactly.
bool PageHasRows(const std::vector<ConfigRow>& rows, const std::string& page);

// The first of `pages` that some row names exactly; empty when none does.
std::string FirstPageWithRows(const std::vector<std::string>& pages,
                              const std::vector<ConfigRow>& rows);

}  // namespace vyr::launcher
