// The nesting check over fuzzed TOML: whatever the text, it must never crash, and on every
// text it lets through that toml++ reads, its count must equal the levels toml++ built:
// never fewer (toml++ would free deeper tables than the check allows) and never more (a
// valid document below the bound would be refused).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <toml++/toml.h>

#include "../tests/launcher/model/nesting_fixture.h"
#include "launcher/model/toml_nesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (vyr::launcher::FindOverNestedLine(text) != 0) return 0;  // never parsed
  toml::table document;
  try {
    document = toml::parse(text, std::string_view("fuzz"));
  } catch (const toml::parse_error&) {
    return 0;
  }
  const size_t depth = vyr::testing::BuiltDepth(document);
  if (vyr::launcher::FindOverNestedLine(text, depth) != 0) {
    std::fprintf(stderr, "counted more than the %zu levels toml++ built\n", depth);
    std::abort();
  }
  if (depth > 0 && vyr::launcher::FindOverNestedLine(text, depth - 1) == 0) {
    std::fprintf(stderr, "counted fewer than the %zu levels toml++ built\n", depth);
    std::abort();
  }
  return 0;
}
