#pragma once
// The file that a path stands for once the symbolic links in its last part are followed, the
// POSIX and Windows forms side by side.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vyr::filesystem {

// The file `path` leads to: links in its last part followed, so that writing there lands on
// that file and the links stay. A path that doesn't exist, or is no link, is its own file; the
// folders on the way are the system's to follow. POSIX: link by link (a relative link from its
// own folder), up to 40, so a link to a file not made yet leads to that file. Windows: the
// system resolves the whole chain through a handle to the file, so a link to a missing file is
// an error (MinGW-w64's std::filesystem can't read a link: "Function not implemented"). None,
// with `error` set, when a link can't be followed.
std::optional<std::filesystem::path> FinalFile(const std::filesystem::path& path,
                                               std::error_code& error);

#ifdef _WIN32
// `path` without the `\\?\` prefix that GetFinalPathNameByHandleW puts before a drive letter
// (`\\?\C:\a` is `C:\a`) or a share (`\\?\UNC\server\share` is `\\server\share`); any other
// path, a volume's name among them, as it is.
std::wstring WithoutVerbatimPrefix(std::wstring path);
#endif

}  // namespace vyr::filesystem
