// One running program per program folder: an exclusive lock on a file in
// the folder. The operating system drops the lock when the process ends,
// also after a crash, so a stale lock file never blocks a start.
#pragma once

#include <filesystem>

namespace qn {

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process now holds the lock; false when another process
  // holds it (or the lock file cannot be made).
  bool acquire(const std::filesystem::path& lockFile);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace qn
