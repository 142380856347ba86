/*
 * Maps common Windows error codes to portable std::errc values, so callers can test one condition
 * on every platform. Any other code keeps its number under the system category.
 */
#ifdef _WIN32
#include "vyr/core/win32_error.h"

#include <windows.h>

namespace vyr {

std::error_code Win32ErrorCode(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    // Sharing and lock violations are reported as permission denied.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return std::make_error_code(std::errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
    default: return std::error_code(static_cast<int>(code), std::system_category());
  }
}

}  // namespace vyr
#endif
