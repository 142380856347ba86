/*
 * Resolves the links at the end of a path so that a write goes to the linked file. On Windows the
 * system resolves the chain; elsewhere it is followed step by step.
 */
#include "vyr/core/final_file.h"

#ifdef _WIN32
#include <windows.h>

#include "vyr/core/win32_error.h"
#endif

namespace vyr::filesystem {

#ifdef _WIN32

std::wstring WithoutVerbatimPrefix(std::wstring path) {
  constexpr std::wstring_view kPrefix = L"\\\\?\\";
  constexpr std::wstring_view kSharePrefix = L"\\\\?\\UNC\\";
  const std::wstring_view text = path;
  if (text.substr(0, kSharePrefix.size()) == kSharePrefix) {
    return L"\\\\" + path.substr(kSharePrefix.size());
  }
  const bool drive =
      text.size() >= kPrefix.size() + 2 && text.substr(0, kPrefix.size()) == kPrefix &&
      ((text[4] >= L'A' && text[4] <= L'Z') || (text[4] >= L'a' && text[4] <= L'z')) &&
      text[5] == L':';
  if (drive) return path.substr(kPrefix.size());
  return path;
}

std::optional<std::filesystem::path> FinalFile(const std::filesystem::path& path,
                                               std::error_code& error) {
  // GetFileAttributesW doesn't follow a link: its own attributes name it a reparse point.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A path whose attributes can't be read is returned as it is, leaving the error to the later
  // write.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT, the handle is the final file's.
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = Win32ErrorCode(GetLastError());
    return std::nullopt;
  }
  std::wstring name(MAX_PATH, L'\0');
  constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  DWORD length =
      GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), kFlags);
  // A too-small buffer makes the call return the size needed, counting the terminator. After the
  // resize, success returns one less than the size; a second too-small answer is reported as
  // ERROR_INSUFFICIENT_BUFFER.
  if (length >= name.size()) {  // too small: the length with the terminating null
    name.resize(length);
    length =
        GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), kFlags);
  }
  const DWORD code = GetLastError();
  CloseHandle(handle);
  if (length == 0 || length >= name.size()) {
    error = Win32ErrorCode(length == 0 ? code : ERROR_INSUFFICIENT_BUFFER);
    return std::nullopt;
  }
  name.resize(length);
  return std::filesystem::path(WithoutVerbatimPrefix(std::move(name)));
}

#else

namespace {

// As many links in a row as the system itself follows.
constexpr int kMaxLinks = 40;

}  // namespace

std::optional<std::filesystem::path> FinalFile(const std::filesystem::path& path,
                                               std::error_code& error) {
  std::filesystem::path file = path;
  // Up to kMaxLinks plus one steps run, and the last must reach a file that is no link.
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code ignored;  // missing or unreachable: writing there reports it
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored))) return file;
    std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) return std::nullopt;
    // A relative target joins the link's own folder: ../b read from dir/a becomes dir/../b.
    file = target.is_absolute() ? std::move(target) : file.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

#endif

}  // namespace vyr::filesystem
