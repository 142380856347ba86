/*
 * Reads a whole file in 64 KiB pieces, refusing folders and files past a size cap, and gives the
 * reason for an empty result through `why`.
 */
#include "launcher/read_file.h"

#include <cerrno>
#include <fstream>

namespace vyr::launcher {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::error_code* why, size_t max_bytes) {
  std::error_code reason;
  if (std::filesystem::is_directory(path, reason)) {
    if (why != nullptr) *why = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why != nullptr) *why = std::error_code(errno != 0 ? errno : EIO, std::system_category());
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  // The last short read fails, but gcount still holds its bytes, so the loop takes them before
  // ending.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto count = static_cast<size_t>(in.gcount());
    // text.size() never exceeds max_bytes here, so this subtraction can't wrap, where adding could
    // overflow with the SIZE_MAX default.
    if (count > max_bytes - text.size()) {
      if (why != nullptr) *why = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    text.append(buffer, count);
  }
  if (in.bad()) {
    if (why != nullptr) *why = std::make_error_code(std::errc::io_error);
    return std::nullopt;
  }
  return text;
}

}  // namespace vyr::launcher
