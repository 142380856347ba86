#include "vyr/core/cvar/config_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "vyr/core/cvar/config_scan.h"

namespace vyr::cvar {
namespace {

struct Patch {
  size_t begin;
  size_t end;
  std::string_view replacement;
};

// What the text holds for one edited key.
struct Target {
  std::string_view key;
  std::string_view value;  // the edit's
  size_t first_edit = 0;   // index of the key's first edit
  bool defined = false;    // has a top-level definition; the last one's value span:
  size_t value_begin = 0;
  size_t value_end = 0;
  bool names_table = false;  // [key], [key.x], [[key]] or key.x = ...
};

std::string Apply(std::string_view text, std::vector<Patch>& patches, size_t extra) {
  std::stable_sort(patches.begin(), patches.end(),
                   [](const Patch& a, const Patch& b) { return a.begin < b.begin; });
  std::string out;
  out.reserve(text.size() + extra);
  size_t copied = 0;
  for (const Patch& patch : patches) {
    out.append(text, copied, patch.begin - copied);
    out.append(patch.replacement);
    copied = patch.end;
  }
  out.append(text, copied);
  return out;
}

// A key path as one map key: each segment with its length before it.
void AppendPath(const std::vector<std::string>& segments, std::string& out) {
  for (const std::string& segment : segments) {
    out += std::to_string(segment.size());
    out += ':';
    out += segment;
  }
}

std::string DottedPath(const std::vector<std::string>& table, const std::vector<std::string>& key) {
  std::string path;
  for (const auto* part : {&table, &key}) {
    for (const std::string& segment : *part) {
      if (!path.empty()) path += '.';
      path += segment;
    }
  }
  return path;
}

// Only the line endings of `span`, "\r\n" and "\n" as they stand.
std::string LineEndings(std::string_view span) {
  std::string out;
  for (size_t i = 0; i < span.size(); ++i) {
    if (span[i] != '\n') continue;
    if (i > 0 && span[i - 1] == '\r') out += '\r';
    out += '\n';
  }
  return out;
}

}  // namespace

std::string EditConfigText(std::string_view text, const std::vector<ConfigEdit>& edits,
                           std::vector<SkippedConfigEdit>* skipped) {
  // One target per key, in the order the keys first appear; a later edit's value wins.
  std::vector<Target> targets;
  std::unordered_map<std::string_view, size_t> target_of;
  std::vector<std::pair<size_t, SkippedConfigEdit>> skips;  // with the edit's index
  for (size_t i = 0; i < edits.size(); ++i) {
    const ConfigEdit& edit = edits[i];
    if (edit.value.empty() || !IsValidUtf8(edit.key)) {
      skips.push_back({i,
                       {edit.key, edit.value.empty() ? ConfigEditSkip::kNoValue
                                                     : ConfigEditSkip::kKeyNotUtf8}});
      continue;
    }
    const auto [it, added] = target_of.emplace(edit.key, targets.size());
    if (added) targets.push_back({edit.key, edit.value, i});
    targets[it->second].value = edit.value;
  }
  const auto report_skips = [&] {
    if (skipped == nullptr) return;
    std::stable_sort(skips.begin(), skips.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& skip : skips) skipped->push_back(std::move(skip.second));
  };
  if (targets.empty()) {
    report_skips();
    return std::string(text);
  }

  const auto find = [&](const std::string& key) -> Target* {
    const auto it = target_of.find(key);
    return it == target_of.end() ? nullptr : &targets[it->second];
  };
  size_t last_top_level_end = std::string_view::npos;
  size_t first_header_begin = std::string_view::npos;
  const ConfigTextInfo info = ScanConfigText(text, [&](const ConfigStatement& statement) {
    if (statement.kind == ConfigStatement::Kind::kHeader) {
      if (first_header_begin == std::string_view::npos) first_header_begin = statement.begin;
      if (statement.key.empty()) return;
      if (Target* target = find(statement.key.front())) target->names_table = true;
      return;
    }
    if (statement.section != 0) return;
    last_top_level_end = statement.end;
    Target* target = find(statement.key.front());
    if (target == nullptr) return;
    if (statement.key.size() > 1) {
      target->names_table = true;
    } else {
      target->defined = true;
      target->value_begin = statement.value_begin;
      target->value_end = statement.value_end;
    }
  });

  std::vector<Patch> patches;
  size_t extra = 0;
  std::string block;
  for (const Target& target : targets) {
    if (target.defined) {
      patches.push_back({target.value_begin, target.value_end, target.value});
      extra += target.value.size();
    } else if (!target.names_table) {
      block += WriteKey(target.key) + " = " + std::string(target.value);
      block += info.line_ending;
    } else {
      skips.push_back(
          {target.first_edit, {std::string(target.key), ConfigEditSkip::kKeyNamesTable}});
    }
  }
  report_skips();
  if (!block.empty()) {
    const size_t at = last_top_level_end != std::string_view::npos   ? last_top_level_end
                      : first_header_begin != std::string_view::npos ? first_header_begin
                                                                     : text.size();
    // After a last line without a line ending, the block brings its own first one and
    // leaves the text without a final line ending.
    if (at == text.size() && at > info.body_begin && text.back() != '\n') {
      block.erase(block.size() - info.line_ending.size());
      block.insert(0, info.line_ending);
    }
    patches.push_back({at, at, block});
    extra += block.size();
  }
  return Apply(text, patches, extra);
}

std::string DropEarlierConfigDuplicates(std::string_view text,
                                        std::vector<std::string>& dropped_keys,
                                        DroppedLines lines) {
  // Every definition's identity (its table section and key path) goes into one text; sorting
  // the definitions by the identity's hash brings each key's definitions together without a
  // map node per key, which keeps large texts fast.
  struct Definition {
    size_t hash;
    size_t begin;
    size_t end;
    size_t identity_begin;
    size_t identity_size;
    size_t name_begin;  // the dotted path (table, then key) in `names`
    size_t name_size;
  };
  std::vector<Definition> definitions;
  std::string identities, names;
  std::vector<std::string> table;  // the current section's header path
  size_t section = 0;
  ScanConfigText(text, [&](const ConfigStatement& statement) {
    if (statement.kind == ConfigStatement::Kind::kHeader) {
      ++section;
      table = statement.key;
      return;
    }
    Definition definition{0, statement.begin, statement.end, identities.size(), 0, names.size(), 0};
    identities += std::to_string(section);
    AppendPath(statement.key, identities);
    definition.identity_size = identities.size() - definition.identity_begin;
    definition.hash = std::hash<std::string_view>()(
        std::string_view(identities).substr(definition.identity_begin, definition.identity_size));
    names += DottedPath(table, statement.key);
    definition.name_size = names.size() - definition.name_begin;
    definitions.push_back(definition);
  });
  const auto identity_of = [&](const Definition& d) {
    return std::string_view(identities).substr(d.identity_begin, d.identity_size);
  };
  std::sort(definitions.begin(), definitions.end(), [&](const Definition& a, const Definition& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    const int order = identity_of(a).compare(identity_of(b));
    return order != 0 ? order < 0 : a.begin < b.begin;
  });
  std::vector<const Definition*> dropped;  // every one followed by a later one of its key
  for (size_t i = 0; i + 1 < definitions.size(); ++i) {
    if (definitions[i].hash == definitions[i + 1].hash &&
        identity_of(definitions[i]) == identity_of(definitions[i + 1])) {
      dropped.push_back(&definitions[i]);
    }
  }
  std::sort(dropped.begin(), dropped.end(),
            [](const Definition* a, const Definition* b) { return a->begin < b->begin; });

  // Patches point into `blanks`, which is sized before the first one is taken.
  std::vector<std::string> blanks(lines == DroppedLines::kKeepBlank ? dropped.size() : 0);
  std::vector<Patch> patches;
  for (size_t i = 0; i < dropped.size(); ++i) {
    const Definition& definition = *dropped[i];
    std::string_view replacement;
    if (lines == DroppedLines::kKeepBlank) {
      blanks[i] = LineEndings(text.substr(definition.begin, definition.end - definition.begin));
      replacement = blanks[i];
    }
    patches.push_back({definition.begin, definition.end, replacement});
    dropped_keys.push_back(names.substr(definition.name_begin, definition.name_size));
  }
  return Apply(text, patches, 0);
}

std::string QuoteTomlString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += fmt::format("\\u{:04X}", static_cast<unsigned>(byte));
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace vyr::cvar
