#include "launcher/model/binding_value.h"

#include <algorithm>
#include <limits>
#include <map>

#include "launcher/model/value_text.h"

namespace vyr::launcher {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

const std::map<std::string, std::string, std::less<>>& KeyDisplayNames() {
  static const std::map<std::string, std::string, std::less<>> kNames = {
      {"Semicolon", ";"},  {"Quote", "'"},      {"Return", "Enter"}, {"Backtick", "`"},
      {"LBracket", "["},   {"RBracket", "]"},   {"Comma", ","},      {"Period", "."},
      {"Slash", "/"},      {"Backslash", "\\"}, {"Minus", "-"},      {"Plus", "="},
      {"Control", "Ctrl"},
  };
  return kNames;
}

// The first `max_names` names from the first `max_bytes` bytes of the value's content;
// `more` tells whether reading stopped before the content's end.
ShownBindings ReadBindingNames(std::string_view text, size_t max_names, size_t max_bytes) {
  // A quoted text is read between its quotes with the escapes the launcher itself writes
  // decoded; any other escaped byte stands for itself, \u sequences stay as written, and a
  // backslash that ends the content is kept. Anything else is read as it stands.
  const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  const std::string_view content = quoted ? text.substr(1, text.size() - 2) : text;
  const size_t read_end = std::min(content.size(), max_bytes);
  ShownBindings shown;
  std::vector<std::string>& names = shown.names;
  std::string piece;
  const auto take_piece = [&] {
    const std::string_view name = TrimBlanks(piece);
    if (!name.empty()) names.emplace_back(name);
    piece.clear();
  };
  // Reading stops once enough names are found: a long value costs only what is taken.
  size_t i = 0;
  for (; i < read_end && names.size() < max_names; ++i) {
    char c = content[i];
    if (quoted && c == '\\' && i + 1 < content.size()) {
      switch (content[++i]) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        default: c = content[i];
      }
    }
    if (c == ',') {
      take_piece();
    } else {
      piece += c;
    }
  }
  if (names.size() < max_names) take_piece();
  shown.more = i < content.size();
  return shown;
}

}  // namespace

std::vector<std::string> SplitBindingValue(std::string_view text, size_t max_names) {
  return ReadBindingNames(text, max_names, std::numeric_limits<size_t>::max()).names;
}

ShownBindings ShownBindingNames(std::string_view text) {
  return ReadBindingNames(text, kShownBindingNames, kShownBindingBytes);
}

std::string JoinBindingValue(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ',';
    joined += name;
  }
  return QuoteTomlString(joined);
}

std::string KeyChordDisplayName(std::string_view name) {
  const auto& table = KeyDisplayNames();
  std::string out;
  size_t start = 0;
  for (;;) {
    size_t plus = start < name.size() ? name.find('+', start) : std::string_view::npos;
    // A '+' that ends the name is the key itself ("Ctrl++"), not a separator.
    if (plus == name.size() - 1) plus = std::string_view::npos;
    const std::string_view part =
        name.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    const auto found = table.find(part);
    if (found != table.end()) {
      out += found->second;
    } else {
      out += part;
    }
    if (plus == std::string_view::npos) break;
    out += '+';
    start = plus + 1;
  }
  return out;
}

}  // namespace vyr::launcher
