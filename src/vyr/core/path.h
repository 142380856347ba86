#pragma once
// Conversions between UTF-8 text and filesystem paths, the same on every platform. Neither
// throws: what one side can't hold (text that isn't UTF-8, a Windows name with an unpaired
// surrogate, a POSIX name whose bytes aren't UTF-8) becomes U+FFFD on the other.
#include <filesystem>
#include <string>
#include <string_view>

namespace vyr {

std::filesystem::path to_path(std::string_view utf8);
std::string path_to_utf8(const std::filesystem::path& path);

// Whether path_to_utf8 gives the whole path, nothing replaced: only then do the texts that
// name the path name it exactly.
bool PathFitsUtf8(const std::filesystem::path& path);

}  // namespace vyr
