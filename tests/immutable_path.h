// SPDX-License-Identifier: MIT
#pragma once

// Write protection that binds root too. The tests run as root as often as not, and
// permissions do not bind root; the immutable flag does: nothing can be written to an
// immutable file, and nothing created, renamed or removed in an immutable folder.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace quor::testing {

// Makes a file or folder immutable while it lives. False when that failed: the flag needs
// root (the capability CAP_LINUX_IMMUTABLE) and a file system that has it.
class ImmutablePath {
 public:
  explicit ImmutablePath(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    int flags = 0;
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    set_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~ImmutablePath() {
    int flags = 0;
    if (set_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  ImmutablePath(const ImmutablePath&) = delete;
  ImmutablePath& operator=(const ImmutablePath&) = delete;
  explicit operator bool() const { return set_; }

 private:
  int fd_;
  bool set_ = false;
};

}  // namespace quor::testing
