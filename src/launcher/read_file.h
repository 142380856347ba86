#pragma once
// Reading a whole file, for the description and settings files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vyr::launcher {

// Every byte of the file; none when it can't be opened or read (a folder, say), or when it
// holds more than `max_bytes`, with the reason in `why` (std::errc::file_too_large).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::error_code* why = nullptr,
                                         size_t max_bytes = SIZE_MAX);

}  // namespace vyr::launcher
