#include "launcher/model/toml_nesting.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vyr/core/cvar/config_scan.h"

namespace vyr::launcher {
namespace {

using vyr::cvar::ConfigStatement;

// The header paths that name arrays of tables (`[[a.b]]`): below such a path every header
// passes through the array's last element, one level more. Each `[[path]]` starts a fresh
// element, so the path gets a new node and what was found under the old element is gone.
class ArrayTablePaths {
 public:
  // The levels that a header with this path opens.
  size_t HeaderLevels(const std::vector<std::string>& path, bool array_header) const {
    size_t levels = path.size() + (array_header ? 1 : 0);
    size_t node = kRoot;
    for (size_t i = 0; i + 1 < path.size() && node != kNone; ++i) {
      node = Child(node, path[i]);
      if (node != kNone && is_array_[node]) ++levels;
    }
    return levels;
  }

  void AddArrayHeader(const std::vector<std::string>& path) {
    size_t node = kRoot;
    for (size_t i = 0; i < path.size(); ++i) {
      const bool last = i + 1 == path.size();
      size_t child = last ? kNone : Child(node, path[i]);
      if (child == kNone) {
        child = is_array_.size();
        is_array_.push_back(last);
        children_[{node, path[i]}] = child;
      }
      node = child;
    }
  }

 private:
  static constexpr size_t kRoot = 0;
  static constexpr size_t kNone = SIZE_MAX;

  size_t Child(size_t node, const std::string& key) const {
    const auto it = children_.find(std::pair<size_t, std::string>(node, key));
    return it == children_.end() ? kNone : it->second;
  }

  std::map<std::pair<size_t, std::string>, size_t> children_;
  std::vector<bool> is_array_{false};  // the root table
};

// Follows one document and remembers the first place where its nesting passes the bound.
class NestingScan {
 public:
  NestingScan(std::string_view text, size_t max_depth) : text_(text), max_depth_(max_depth) {}

  // The offset where the bound is first passed, or npos.
  size_t Run() {
    size_t section_levels = 0;  // of the last table header
    vyr::cvar::ScanConfigText(text_, [&](const ConfigStatement& statement) {
      if (over_ != std::string_view::npos) return;
      if (statement.kind == ConfigStatement::Kind::kHeader) {
        const bool array_header = IsArrayHeader(statement.begin);
        section_levels = arrays_.HeaderLevels(statement.key, array_header);
        if (Passes(section_levels, statement.begin)) return;
        if (array_header) arrays_.AddArrayHeader(statement.key);
        return;
      }
      // Each dot of the key opens a table.
      const size_t levels = section_levels + statement.key.size() - 1;
      if (!Passes(levels, statement.begin))
        ScanValue(statement.value_begin, statement.value_end, levels);
    });
    return over_;
  }

 private:
  bool IsArrayHeader(size_t line_begin) const {
    const size_t bracket = text_.find_first_not_of(" \t", line_begin);
    return bracket != std::string_view::npos && text_.substr(bracket, 2) == "[[";
  }

  // Records `at` when `levels` passes the bound.
  bool Passes(size_t levels, size_t at) {
    if (levels <= max_depth_) return false;
    over_ = at;
    return true;
  }

  // The arrays and inline tables of one value, whose key holds it `levels` deep; inside an
  // inline table every dot of a key opens one more table.
  void ScanValue(size_t begin, size_t end, size_t levels) {
    struct Open {
      bool inline_table;
      size_t levels;  // of the array or inline table itself
    };
    std::vector<Open> open;
    bool in_key = false;  // between an inline table's '{' or ',' and its '='
    size_t key_dots = 0;  // of the inline table's current key
    for (size_t i = begin; i < end;) {
      const char c = text_[i];
      if (c == '"' || c == '\'') {
        i = vyr::cvar::SkipConfigString(text_, i);
        continue;
      }
      if (c == '#') {
        i = std::min(end, text_.find('\n', i));
        continue;
      }
      if (c == '[' || c == '{') {
        const size_t outer = open.empty()               ? levels
                             : open.back().inline_table ? open.back().levels + key_dots
                                                        : open.back().levels;
        if (Passes(outer + 1, i)) return;
        open.push_back({c == '{', outer + 1});
        in_key = c == '{';
        key_dots = 0;
      } else if (c == ']' || c == '}') {
        if (!open.empty()) open.pop_back();
        in_key = false;
      } else if (c == ',') {
        in_key = !open.empty() && open.back().inline_table;
        key_dots = 0;
      } else if (c == '.' && in_key) {
        ++key_dots;
      } else if (c == '=' && in_key) {
        in_key = false;
        if (!open.empty() && Passes(open.back().levels + key_dots, i)) return;
      }
      ++i;
    }
  }

  std::string_view text_;
  size_t max_depth_;
  ArrayTablePaths arrays_;
  size_t over_ = std::string_view::npos;
};

}  // namespace

size_t FindOverNestedLine(std::string_view text, size_t max_depth) {
  const size_t over = NestingScan(text, max_depth).Run();
  if (over == std::string_view::npos) return 0;
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + over, '\n'));
}

}  // namespace vyr::launcher
