#pragma once
// toml++ builds and frees nested tables recursively: a hostile file with some 30 000 levels
// (`[a.a.a...]`, only 60 KB) overflows an 8 MB stack inside toml::parse. Call this before
// parsing text that comes from outside.
#include <cstddef>
#include <string_view>

namespace vyr::launcher {

// Every level of table nesting needs a '.', '[' or '{' on the line of its header, dotted
// key or inline table, and toml++ itself stops arrays and inline tables at 256 levels; so
// capping those characters per line bounds the depth far below what overflows the stack.
inline constexpr size_t kMaxNestingMarksPerLine = 1000;

// The line (from 1) of the first line with more than kMaxNestingMarksPerLine of '.', '['
// and '{', or 0 when there is none.
size_t FindOverNestedLine(std::string_view text);

}  // namespace vyr::launcher
