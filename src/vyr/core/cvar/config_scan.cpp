/*
 * Finds where each TOML statement stands, for ScanConfigText, and supplies helpers for writing
 * keys and checking UTF-8. A Scanner moves one cursor over the text: per line it skips blanks and
 * comments, parses the key path with its escapes decoded, then skips the value just far enough to
 * find its end, and hands each header or key/value statement to the visitor. SkipConfigString,
 * which finds the end of any of the four string kinds, serves the value skipping and callers
 * outside the scanner alike.
 */
#include "vyr/core/cvar/config_scan.h"

#include "vyr/core/cvar/config_text.h"

#include <algorithm>
#include <cstdint>

namespace vyr::cvar {
namespace {

// A dot is not a bare-key character, so ParseKey stops at it and reads it as a segment separator.
bool IsBareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Returns -1 for any other character, including the '\0' Peek gives past the end, so an escape cut
// short by the end of the text fails.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Callers pass only code points checked to be at most 0x10FFFF and not surrogates. Example: 0xE9
// is below 0x800, so it becomes 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0x29).
void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// `at` must index a quote: a double quote opens a basic string, where a backslash escapes the next
// byte, and a single quote a literal one without escapes.
size_t SkipConfigString(std::string_view text, size_t at) {
  const char quote = text[at];
  const bool escapes = quote == '"';
  const std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
  if (text.substr(at, 3) == triple) {
    size_t i = at + 3;
    while (i < text.size()) {
      if (escapes && text[i] == '\\') {
        // The escaped byte, even a quote, is stepped over so it can't close the string; min keeps
        // i at the end when the backslash is the last byte.
        i = std::min(i + 2, text.size());
      } else if (text.substr(i, 3) == triple) {
        // Up to two more quotes before the closing three belong to the content.
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == quote && run < 5) ++run;
        // Five quotes after the content give run 5, so the string ends past all of them; a sixth
        // quote is left for whatever reads next.
        return i + run;
      } else {
        ++i;
      }
    }
    return i;
  }
  size_t i = at + 1;
  // A one-line string never crosses a newline; unclosed, it ends at the newline's position.
  while (i < text.size() && text[i] != '\n') {
    if (escapes && text[i] == '\\') {
      i = std::min(i + 2, text.size());
    } else if (text[i++] == quote) {
      return i;
    }
  }
  return i;
}

namespace {

// Walks the text once with the cursor i_; each Skip and Parse step leaves i_ where the next one
// starts.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  ConfigTextInfo Run(const std::function<void(const ConfigStatement&)>& visit) {
    ConfigTextInfo info;
    // The byte-order mark is skipped, so the first statement begins after it.
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") info.body_begin = 3;
    if (const size_t newline = t_.find('\n'); newline != std::string_view::npos) {
      info.line_ending = newline > 0 && t_[newline - 1] == '\r' ? "\r\n" : "\n";
    }
    size_t section = 0;
    i_ = info.body_begin;
    ConfigStatement statement;
    while (i_ < t_.size()) {
      statement.key.clear();
      // The statement object is reused, so the key is cleared; begin includes the line's leading
      // spaces.
      statement.begin = i_;
      SkipSpaces();
      if (AtEnd()) break;
      const char c = t_[i_];
      // A carriage return here is a blank line ending in "\r\n".
      if (c == '\n' || c == '\r' || c == '#') {
        SkipLine();
        continue;
      }
      if (c == '[') {
        // Any line that opens with '[' starts a table, even a broken one: keys below it
        // never count as top-level keys.
        statement.kind = ConfigStatement::Kind::kHeader;
        statement.value_begin = statement.value_end = 0;
        // One or two brackets are taken alike; the closing bracket is not checked, since SkipLine
        // drops the rest of the line.
        i_ += Peek(1) == '[' ? 2 : 1;
        SkipSpaces();
        // A header whose key can't be read is still reported, with an empty key, and still opens a
        // new section.
        if (!ParseKey(statement.key)) statement.key.clear();
        statement.section = ++section;
        SkipLine();
        statement.end = i_;
        visit(statement);
        continue;
      }
      // A line whose key doesn't parse, or that lacks '=', yields no statement and is skipped
      // whole.
      if (!ParseKey(statement.key)) {
        SkipLine();
        continue;
      }
      SkipSpaces();
      if (Peek(0) != '=') {
        SkipLine();
        continue;
      }
      ++i_;
      SkipSpaces();
      statement.kind = ConfigStatement::Kind::kKeyValue;
      statement.value_begin = i_;
      SkipValue();
      statement.value_end = i_;
      statement.section = section;
      // For a multi-line string or array i_ is already past the value, so end covers through the
      // value's last line.
      SkipLine();
      statement.end = i_;
      visit(statement);
    }
    return info;
  }

 private:
  bool AtEnd() const { return i_ >= t_.size(); }
  char Peek(size_t ahead) const { return i_ + ahead < t_.size() ? t_[i_ + ahead] : '\0'; }

  void SkipSpaces() {
    while (!AtEnd() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
  }

  // To the start of the next line.
  void SkipLine() {
    const size_t newline = t_.find('\n', std::min(i_, t_.size()));
    i_ = newline == std::string_view::npos ? t_.size() : newline + 1;
  }

  // To the line ending, which stays.
  void SkipComment() {
    const size_t newline = t_.find('\n', i_);
    // The newline stays, so SkipBracketed goes on reading the next line inside the array.
    i_ = newline == std::string_view::npos ? t_.size() : newline;
  }

  void SkipString() { i_ = SkipConfigString(t_, i_); }

  // Arrays and inline tables, nested, with strings and comments inside.
  void SkipBracketed() {
    // An unclosed bracket runs to the end of the text; a ']' closing a '{' still lowers the depth.
    int depth = 0;
    while (!AtEnd()) {
      const char c = t_[i_];
      if (c == '[' || c == '{') {
        ++depth;
        ++i_;
      } else if (c == ']' || c == '}') {
        ++i_;
        if (--depth == 0) return;
      } else if (c == '"' || c == '\'') {
        SkipString();
      } else if (c == '#') {
        SkipComment();
      } else {
        ++i_;
      }
    }
  }

  void SkipValue() {
    if (AtEnd()) return;
    const char c = t_[i_];
    if (c == '"' || c == '\'') {
      SkipString();
    } else if (c == '[' || c == '{') {
      SkipBracketed();
    } else {
      // Numbers, booleans, dates (which may hold a space): up to a comment or the line end.
      const size_t start = i_;
      while (!AtEnd() && t_[i_] != '\n' && t_[i_] != '#') ++i_;
      while (i_ > start && (t_[i_ - 1] == ' ' || t_[i_ - 1] == '\t' || t_[i_ - 1] == '\r')) --i_;
    }
  }

  bool ParseHexEscape(int digits, std::string& out) {
    uint32_t code = 0;
    for (int d = 0; d < digits; ++d) {
      const int value = HexDigit(Peek(0));
      if (value < 0) return false;
      code = code * 16 + static_cast<uint32_t>(value);
      ++i_;
    }
    // Code points above 0x10FFFF and surrogates are rejected, which keeps AppendUtf8's input
    // valid.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    AppendUtf8(code, out);
    return true;
  }

  bool ParseBasicKey(std::string& out) {
    // Skips the opening quote; a newline inside, an unknown escape or the end of the text makes
    // the key invalid.
    ++i_;
    while (!AtEnd()) {
      const char c = t_[i_++];
      if (c == '"') return true;
      if (c == '\n') return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      const char escape = Peek(0);
      ++i_;
      switch (escape) {
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'u':
          if (!ParseHexEscape(4, out)) return false;
          break;
        case 'U':
          if (!ParseHexEscape(8, out)) return false;
          break;
        default: return false;
      }
    }
    return false;
  }

  bool ParseSimpleKey(std::string& out) {
    const char c = Peek(0);
    if (c == '"') return ParseBasicKey(out);
    if (c == '\'') {
      // A literal key closes at the next single quote; a newline met first, or no quote at all,
      // fails it.
      const size_t close = t_.find_first_of("'\n", i_ + 1);
      if (close == std::string_view::npos || t_[close] != '\'') return false;
      out.assign(t_.substr(i_ + 1, close - i_ - 1));
      i_ = close + 1;
      return true;
    }
    const size_t start = i_;
    while (!AtEnd() && IsBareKeyChar(t_[i_])) ++i_;
    out.assign(t_.substr(start, i_ - start));
    // An empty bare key fails, so a line starting with '=' is skipped.
    return i_ > start;
  }

  // A key path: simple keys joined by dots, with optional spaces around the dots.
  bool ParseKey(std::vector<std::string>& key) {
    for (;;) {
      // The segment is added before it is parsed, so on failure the key holds a partial path; both
      // callers discard it.
      key.emplace_back();
      if (!ParseSimpleKey(key.back())) return false;
      const size_t after_key = i_;
      SkipSpaces();
      if (Peek(0) != '.') {
        // Without a following dot the cursor goes back to just after the key, leaving the spaces
        // for the caller.
        i_ = after_key;
        return true;
      }
      ++i_;
      SkipSpaces();
    }
  }

  // A view only: the text must outlive the Scanner.
  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace

ConfigTextInfo ScanConfigText(std::string_view text,
                              const std::function<void(const ConfigStatement&)>& visit) {
  return Scanner(text).Run(visit);
}

bool IsBareKey(std::string_view key) {
  // An empty key is never bare, so WriteKey quotes it as "".
  return !key.empty() && std::all_of(key.begin(), key.end(), IsBareKeyChar);
}

std::string WriteKey(std::string_view key) {
  if (IsBareKey(key)) return std::string(key);
  return QuoteTomlString(key);
}

// Rejects stray continuation bytes, truncated sequences, overlong forms, surrogates and code
// points above 0x10FFFF.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      code = byte & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code point each length may encode; for example C0 80 decodes to 0, below 0x80,
    // and is rejected as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace vyr::cvar
