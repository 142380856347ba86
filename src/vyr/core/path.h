#pragma once
// Conversions between UTF-8 text and filesystem paths, the same on every platform.
#include <filesystem>
#include <string>
#include <string_view>

namespace vyr {

std::filesystem::path to_path(std::string_view utf8);
std::string path_to_utf8(const std::filesystem::path& path);

}  // namespace vyr
