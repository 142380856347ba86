#pragma once
// Setting values are held as value texts: the TOML literal exactly as it stands to the
// right of `key = ` in a settings file (true, 42, 1.0, "text"). The empty text means
// "no value".
#include <optional>
#include <string>
#include <string_view>

#include "launcher/model/toml_forward.h"
#include "vyr/core/cvar/config_text.h"

namespace vyr::launcher {

// The value text of a boolean, integer, float or string node; none for tables, arrays,
// dates and times.
std::optional<std::string> ValueToText(const toml::node& node);

// The TOML basic string literal of `text`, quotes included: the runtime's, which its
// settings-text editor writes quoted keys with.
using cvar::QuoteTomlString;

// Whether two value texts mean the same setting value: identical texts, or two texts
// that both read completely as numbers (one leading '+' allowed) of equal value.
bool ValuesEqual(std::string_view a, std::string_view b);

// The number a value text holds: not empty, not quoted, one leading '+' skipped, the rest
// read completely as a double (fixed or exponent form). None otherwise.
std::optional<double> ReadNumberText(std::string_view text);

}  // namespace vyr::launcher
