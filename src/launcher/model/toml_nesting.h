#pragma once
// toml++ frees its tables and arrays recursively: a hostile file nested some 30 000 levels
// deep (`[a.a.a...]` is only 60 KB, and an array of inline tables with long dotted keys
// builds the same over many short lines) overflows an 8 MB stack. Call this before parsing
// text that comes from outside.
#include <cstddef>
#include <string_view>

namespace vyr::launcher {

// The deepest nesting of tables and arrays a document may build. toml++ 3.3 overflowed the
// default 8 MiB stack at about 31 000 levels (Debian's library) and 20 500 (built in, under
// AddressSanitizer), and the Windows form's main thread at about 22 000 (MinGW-w64, under
// Wine); real settings are a few levels deep.
inline constexpr size_t kMaxNestingDepth = 4000;

// The line (from 1) on which the document's nesting first passes `max_depth` levels, or 0
// when it never does. Levels are counted as toml++ builds them, following the text's strings,
// comments, arrays and inline tables across lines: each part of a table header, each dot of
// a key, each array and inline table, and each array of tables with its element table.
size_t FindOverNestedLine(std::string_view text, size_t max_depth = kMaxNestingDepth);

}  // namespace vyr::launcher
