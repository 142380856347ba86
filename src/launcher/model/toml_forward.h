#pragma once
// toml++'s node and table, declared for the headers that only take them by reference, so
// that toml++ itself is compiled only where files are read.
namespace toml {
inline namespace v3 {
class node;
class table;
}  // namespace v3
}  // namespace toml
