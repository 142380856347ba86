#pragma once
// Windows error numbers as the portable error codes the rest of the launcher compares
// and prints, so that both forms say "No such file or directory" for a missing file.
#ifdef _WIN32
#include <system_error>

namespace vyr {

// `GetLastError()`'s value as an error code: the common file errors as their generic
// conditions, any other as a Windows system error. Only ERROR_FILE_NOT_FOUND and
// ERROR_PATH_NOT_FOUND say that nothing is there.
std::error_code Win32ErrorCode(unsigned long code);

}  // namespace vyr
#endif
