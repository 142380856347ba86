#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vyr::filesystem {

// Writes `text` to `path` through a temporary file in the same folder: the data reaches the
// disk before the temporary file replaces the file, which keeps its permission bits (on
// Windows its hidden, system and other attributes, the archive bit set), so a crash or a full
// disk leaves either the old file or the new one. POSIX: it keeps its owner and group too
// where the system lets this process give them (root; the group alone for a group the saver
// is in); where it doesn't, the new file is the saver's, as any new file is. When `path` is a symbolic link, the file it
// leads to is written and the link stays (FinalFile). The temporary file is always
// a new one: "<file>.tmp", or "<file>.tmp.<random letters>" when something already has that
// name (that something is left alone). Creates missing folders. A read-only file (no write
// permission for its owner or for this process; on Windows the read-only attribute) is not
// replaced: "Can't replace {}: Permission denied". A path that UTF-8 can't hold is never
// written, nor its folders made: "Can't replace {}: its path isn't valid Unicode", the path
// with U+FFFD (path_to_utf8). False with "Can't write {}" (the temporary path) or
// "Can't replace {}: {}"; no temporary file is left behind either way.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                         std::string& error);

}  // namespace vyr::filesystem
