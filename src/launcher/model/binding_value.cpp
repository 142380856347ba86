#include "launcher/model/binding_value.h"

#include <map>

#include "launcher/model/value_text.h"

namespace vyr::launcher {
namespace {

// Only the escapes the launcher itself writes are decoded; any other escaped byte
// stands for itself, and \u sequences stay as written.
std::string Unquote(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  const std::string_view content = text.substr(1, text.size() - 2);
  std::string out;
  out.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c != '\\' || i + 1 == content.size()) {
      out += c;
      continue;
    }
    const char next = content[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: out += next;
    }
  }
  return out;
}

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

}  // namespace

std::vector<std::string> SplitBindingValue(std::string_view text) {
  const std::string content = Unquote(text);
  const std::string_view view = content;
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= view.size()) {
    size_t comma = view.find(',', start);
    if (comma == std::string_view::npos) comma = view.size();
    const std::string_view piece = TrimBlanks(view.substr(start, comma - start));
    if (!piece.empty()) names.emplace_back(piece);
    start = comma + 1;
  }
  return names;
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
