#include "vyr/core/read_file.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vyr::filesystem {
namespace {

class ReadFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "read_file"; }
  std::string message(int) const override { return "Not a regular file"; }
};

std::optional<std::string> Fail(std::error_code* why, std::error_code reason) {
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

std::error_code TooLarge() { return std::make_error_code(std::errc::file_too_large); }

// Appends what `read` gives (a count, 0 at the end, negative on failure) until the end.
template <typename ReadFn>
std::optional<std::string> ReadAll(uint64_t size_hint, size_t max_bytes, std::error_code* why,
                                   ReadFn read) {
  if (size_hint > max_bytes) return Fail(why, TooLarge());
  std::string text;
  text.reserve(static_cast<size_t>(size_hint));
  char buffer[1 << 16];
  for (;;) {
    std::error_code failure;
    const size_t count = read(buffer, sizeof buffer, failure);
    if (failure) return Fail(why, failure);
    if (count == 0) return text;
    if (count > max_bytes - text.size()) return Fail(why, TooLarge());
    text.append(buffer, count);
  }
}

#ifdef _WIN32
struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() { CloseHandle(handle); }
};
#else
struct DescriptorCloser {
  int fd;
  ~DescriptorCloser() { close(fd); }
};
#endif

}  // namespace

std::error_code NotARegularFile() {
  static const ReadFileCategory category;
  return std::error_code(1, category);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code* why,
                                         size_t max_bytes) {
  // Looked at before opening, so that a FIFO or a device is never opened at all (opening a
  // FIFO waits for a writer); the opened file is looked at again in case the path changed.
  std::error_code status_error;
  const std::filesystem::file_type type = std::filesystem::status(path, status_error).type();
  if (status_error) return Fail(why, status_error);
  if (type == std::filesystem::file_type::directory) {
    return Fail(why, std::make_error_code(std::errc::is_a_directory));
  }
  if (type != std::filesystem::file_type::regular) return Fail(why, NotARegularFile());

#ifdef _WIN32
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return Fail(why, code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                         ? std::make_error_code(std::errc::no_such_file_or_directory)
                         : std::error_code(static_cast<int>(code), std::system_category()));
  }
  const HandleCloser closer{handle};
  // A device name such as "CON" or "NUL" opens like a file.
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    return Fail(why, NotARegularFile());
  }
  return ReadAll(static_cast<uint64_t>(size.QuadPart), max_bytes, why,
                 [handle](char* buffer, size_t capacity, std::error_code& failure) -> size_t {
                   DWORD count = 0;
                   if (!ReadFile(handle, buffer, static_cast<DWORD>(capacity), &count, nullptr)) {
                     failure =
                         std::error_code(static_cast<int>(GetLastError()), std::system_category());
                   }
                   return count;
                 });
#else
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail(why, std::error_code(errno, std::generic_category()));
  const DescriptorCloser closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) return Fail(why, std::error_code(errno, std::generic_category()));
  if (!S_ISREG(info.st_mode)) return Fail(why, NotARegularFile());
  // Only the open had to be non-blocking.
  if (const int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return ReadAll(static_cast<uint64_t>(std::max<off_t>(info.st_size, 0)), max_bytes, why,
                 [fd](char* buffer, size_t capacity, std::error_code& failure) -> size_t {
                   for (;;) {
                     const ssize_t count = read(fd, buffer, capacity);
                     if (count >= 0) return static_cast<size_t>(count);
                     if (errno == EINTR) continue;
                     failure = std::error_code(errno, std::generic_category());
                     return 0;
                   }
                 });
#endif
}

}  // namespace vyr::filesystem
