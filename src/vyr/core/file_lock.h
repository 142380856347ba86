#pragma once
// A lock on a folder that one holder at a time has, among threads and processes alike, the
// POSIX and Windows forms side by side: saves of the files in one folder take it so that they
// don't interleave. The system releases it when its holder ends, crashed or not, and it leaves
// nothing in the folder. POSIX: flock on the folder's own descriptor, which a file renamed in
// the folder leaves as it is. Windows: a named mutex per folder (its normalized path), in the
// global namespace so that every session's programs meet there.
#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>

namespace vyr::filesystem {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const;

 private:
  friend FolderLock LockFolder(const std::filesystem::path&, std::chrono::milliseconds,
                               std::error_code&, const std::function<void()>&);
  void Release();

#ifdef _WIN32
  void* mutex_ = nullptr;  // owned by the thread that took it, which must release it
#else
  int fd_ = -1;
#endif
};

// Takes the lock on `folder`, which must exist, waiting up to `most` while another holds it;
// `waiting` (when set) is called once, when it is found held, before the wait. A lock not held
// sets `why`: std::errc::timed_out when another held it all that time, else the system's
// reason for not being able to lock the folder at all (it can't be opened, or its file system
// has no locks).
FolderLock LockFolder(const std::filesystem::path& folder, std::chrono::milliseconds most,
                      std::error_code& why, const std::function<void()>& waiting = {});

}  // namespace vyr::filesystem
