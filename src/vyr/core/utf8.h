#pragma once
// Well-formed UTF-8, checked a sequence at a time.
#include <cstddef>
#include <string_view>

namespace vyr {

// The length of the UTF-8 sequence at the start of `text` (1 to 4), or 0 when none starts
// there: shortest forms only, no surrogates, nothing past U+10FFFF.
size_t Utf8SequenceLength(std::string_view text);

}  // namespace vyr
