/*
 * Applies edits to configuration text and removes duplicate keys, changing as little of the text
 * as it can. EditConfigText reduces the edits to one final value per key and scans the text. It
 * then rewrites the value span of each key's last top-level definition, and adds `key = value`
 * lines for keys that are neither defined at the top level nor used as a table name.
 * DropEarlierConfigDuplicates keeps only the last key-value statement of each key within each
 * section and reports the full path of every key it drops. Both build their output by copying the
 * text between sorted byte ranges and putting other text in their place.
 */
#include "vyr/cvar/config_text.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "vyr/cvar/config_scan.h"

namespace vyr::cvar {
namespace {

// A byte range [begin, end) of the input and the text that takes its place; begin == end is a pure
// insertion. The replacement only views its text, so the edit values and the block must outlive
// the copying loop.
struct Patch {
  size_t begin;
  size_t end;
  std::string_view replacement;
};

// Joins the table segments, then the key segments, with '.': table {"a"} and key {"b", "c"} give
// "a.b.c", and an empty table gives the key path alone. Segments are appended as they are, without
// quoting.
std::string JoinPath(const std::vector<std::string>& table, const std::vector<std::string>& key) {
  std::string path;
  for (const auto* part : {&table, &key}) {
    for (const std::string& segment : *part) {
      if (!path.empty()) path += '.';
      path += segment;
    }
  }
  return path;
}

// A key within one table section; the statements own the key paths.
using SectionKey = std::pair<size_t, const std::vector<std::string>*>;
// Orders by section index, then by the contents of the key path rather than the pointer, so two
// statements with equal paths in one section share a single map entry.
struct SectionKeyLess {
  bool operator()(const SectionKey& a, const SectionKey& b) const {
    return a.first != b.first ? a.first < b.first : *a.second < *b.second;
  }
};

}  // namespace

std::string EditConfigText(std::string_view text, const std::vector<ConfigEdit>& edits) {
  // The final value of each key, in the order the keys first appear in the edits.
  std::vector<std::pair<std::string_view, std::string_view>> wanted;
  std::unordered_map<std::string_view, size_t> wanted_index;
  for (const ConfigEdit& edit : edits) {
    // An edit with an empty value, or with a key that isn't valid UTF-8, is skipped, so an empty
    // value leaves the key as it is.
    if (edit.value.empty() || !IsValidUtf8(edit.key)) continue;
    // A repeated key keeps its first position but takes the later value: edits a=1, b=2, a=3 give
    // [(a, 3), (b, 2)].
    const auto [it, added] = wanted_index.emplace(edit.key, wanted.size());
    if (added) {
      wanted.emplace_back(edit.key, edit.value);
    } else {
      wanted[it->second].second = edit.value;
    }
  }
  // With nothing to apply, the text comes back unchanged and is not scanned.
  if (wanted.empty()) return std::string(text);

  const ConfigScan scan = ScanConfigText(text);
  std::unordered_map<std::string_view, const ConfigStatement*> last_definition;
  std::unordered_set<std::string_view> table_names;
  const ConfigStatement* last_top_level = nullptr;
  const ConfigStatement* first_header = nullptr;
  // Only headers and top-level statements (section 0) matter. A one-segment key records its last
  // definition; a dotted key's first segment, or a header's first segment, marks a name that a new
  // plain key must not take.
  for (const ConfigStatement& statement : scan.statements) {
    if (statement.kind == ConfigStatement::Kind::kHeader) {
      if (first_header == nullptr) first_header = &statement;
      if (!statement.key.empty()) table_names.insert(statement.key.front());
    } else if (statement.section == 0) {
      last_top_level = &statement;
      if (statement.key.size() == 1) {
        last_definition[statement.key.front()] = &statement;
      } else {
        table_names.insert(statement.key.front());
      }
    }
  }

  std::vector<Patch> patches;
  std::vector<std::string> new_lines;
  for (const auto& [key, value] : wanted) {
    // Only the value span of the last definition is replaced; the key and the rest of the
    // statement stay as they are.
    if (const auto it = last_definition.find(key); it != last_definition.end()) {
      patches.push_back({it->second->value_begin, it->second->value_end, value});
    } else if (table_names.count(key) == 0) {
      new_lines.push_back(WriteKey(key) + " = " + std::string(value));
    }
  }

  std::string block;
  if (!new_lines.empty()) {
    // New lines go after the last top-level statement, otherwise just before the first header so
    // that they stay at the top level, otherwise at the end of the text.
    const size_t at = last_top_level != nullptr ? last_top_level->end
                      : first_header != nullptr ? first_header->begin
                                                : text.size();
    // After a last line that has no line ending, the block brings its own first one and
    // keeps the text without a final line ending.
    const bool open_last_line = at == text.size() && at > scan.body_begin && text.back() != '\n';
    for (const std::string& line : new_lines) {
      if (open_last_line) block += scan.line_ending;
      block += line;
      if (!open_last_line) block += scan.line_ending;
    }
    patches.push_back({at, at, block});
  }
  // Ties keep their push order, which puts value patches before the insertion block.
  std::stable_sort(patches.begin(), patches.end(),
                   [](const Patch& a, const Patch& b) { return a.begin < b.begin; });

  std::string out;
  out.reserve(text.size() + block.size() + 64 * patches.size());
  size_t copied = 0;
  for (const Patch& patch : patches) {
    // Copies the unchanged text up to each patch, then its replacement, and then skips past the
    // patched range.
    out.append(text, copied, patch.begin - copied);
    out.append(patch.replacement);
    copied = patch.end;
  }
  out.append(text, copied);
  return out;
}

std::string DropEarlierConfigDuplicates(std::string_view text, std::vector<std::string>& dropped_keys) {
  const ConfigScan scan = ScanConfigText(text);
  // Entry n is the key path of the n-th header; entry 0 is the top level, which has no header.
  std::vector<const std::vector<std::string>*> section_paths = {nullptr};
  std::map<SectionKey, size_t, SectionKeyLess> last;  // the last statement of each key
  for (size_t i = 0; i < scan.statements.size(); ++i) {
    const ConfigStatement& statement = scan.statements[i];
    if (statement.kind == ConfigStatement::Kind::kHeader) {
      section_paths.push_back(&statement.key);
    } else {
      // Later statements overwrite earlier ones, so each entry ends up holding the index of the
      // last statement of its key in that section. Every statement except a header gets an entry,
      // so the lookup with at() below finds one.
      last[{statement.section, &statement.key}] = i;
    }
  }

  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  static const std::vector<std::string> kRoot;
  for (size_t i = 0; i < scan.statements.size(); ++i) {
    const ConfigStatement& statement = scan.statements[i];
    // Headers, statements of any other kind, and the last statement of each key are kept; only
    // earlier key-value statements are cut.
    if (statement.kind != ConfigStatement::Kind::kKeyValue ||
        last.at({statement.section, &statement.key}) == i) {
      continue;
    }
    out.append(text, copied, statement.begin - copied);
    copied = statement.end;
    const auto* table = section_paths[statement.section];
    // Reports the full path: a duplicate "b" under header [a] becomes "a.b", and a top-level key
    // is joined with the empty kRoot. The list is appended to, never cleared.
    dropped_keys.push_back(JoinPath(table != nullptr ? *table : kRoot, statement.key));
  }
  out.append(text, copied);
  return out;
}

}  // namespace vyr::cvar
