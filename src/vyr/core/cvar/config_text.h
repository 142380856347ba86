#pragma once
// Edits of settings text that keep everything the edit does not touch: comments, blank
// lines, order, spacing, line endings, a byte-order mark and a missing final newline.
#include <string>
#include <string_view>
#include <vector>

namespace vyr::cvar {

// The TOML basic string literal of `text`, quotes included, escaped byte by byte: the double
// quote, backslash, tab, line feed and carriage return by their short escapes, every other
// control byte (backspace and form feed too) as \u00XX. UTF-8 passes through unchanged.
std::string QuoteTomlString(std::string_view text);

// One edit: a top-level key and its new value as TOML literal text (true, 42, "text").
struct ConfigEdit {
  std::string key;
  std::string value;
};

// Why an edit was left out of the text.
enum class ConfigEditSkip {
  kNoValue,        // the value is empty
  kKeyNotUtf8,     // the key is not valid UTF-8
  kKeyNamesTable,  // the text has no top-level value for the key but uses it as a table
};

struct SkippedConfigEdit {
  std::string key;
  ConfigEditSkip reason;
};

// The text with each edit's top-level key set to its value; later edits of a key win.
// Only the old value's bytes are replaced (key spelling, spacing and trailing comment stay),
// in the key's last top-level definition. A missing key is added after the last top-level
// key, or before the first table header, in the text's own line ending. Keys that are not
// bare are written and matched as quoted keys. Skipped: edits with an empty value, keys that
// are not valid UTF-8, and missing keys that the text uses as a table (a.b = 1, [a]), which
// a top-level value would break; each skipped edit is appended to `skipped` in edit order
// (a key the text uses as a table once, where its first edit stands).
std::string EditConfigText(std::string_view text, const std::vector<ConfigEdit>& edits,
                           std::vector<SkippedConfigEdit>* skipped = nullptr);

// What a dropped definition leaves behind: nothing, or its line endings, so that every
// line that stays keeps its number (a parser's error then names the file's own line).
enum class DroppedLines { kRemove, kKeepBlank };

// The text without the earlier definitions of any key defined more than once in the same
// table (the whole statement goes, multi-line values included); the dotted path of each
// dropped definition is appended to `dropped_keys`.
std::string DropEarlierConfigDuplicates(std::string_view text,
                                        std::vector<std::string>& dropped_keys,
                                        DroppedLines lines = DroppedLines::kRemove);

}  // namespace vyr::cvar
