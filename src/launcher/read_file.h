#pragma once
// Reading a whole file, for the description and settings files.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vyr::launcher {

// Every byte of the file; none when it can't be opened or read (a folder, say), with the
// reason in `why`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::error_code* why = nullptr);

}  // namespace vyr::launcher
