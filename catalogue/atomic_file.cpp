// SPDX-License-Identifier: MIT
#include "catalogue/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {
namespace {

// Closes and removes the temporary file unless it was renamed into place.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  int fd_;
  std::string path_;
  bool committed_ = false;
};

// Opens a new file beside `target` with a name nobody uses yet. O_EXCL makes the choice
// safe against other writers; mode 0666 lets the umask decide the permissions, as for any
// newly created file.
int CreateSibling(const std::string& target, std::string& tempPath) {
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Keep the temporary name within the file system's name limit; cut only between UTF-8
  // characters.
  if (base.size() > 64) {
    size_t cut = 64;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base.resize(cut);
  }
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = Format("%s.%s.%08x.tmp", dir.c_str(), base.c_str(), unsigned(random()));
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

void ReplaceFileContents(const std::string& fileName, std::string_view bytes) {
  const std::string path = NormalizedUtf8(fileName);
  // A name that ends in a separator (or no name at all) names a folder, not a file; a name
  // with a NUL byte would silently name another file.
  if (path.empty() || path.back() == '/' || path.find('\0') != std::string::npos)
    throw EFCreateError(Format(SFCreateError, fileName.c_str()));

  std::string tempPath;
  const int fd = CreateSibling(path, tempPath);
  if (fd < 0) throw EFCreateError(Format(SFCreateError, fileName.c_str()));
  TempFile temp(fd, tempPath);
  // A replaced file keeps its permissions.
  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(temp.fd(), old.st_mode & 07777);

  if (!WriteAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.Close())
    throw EInOutError(Format(SWriteError, fileName.c_str()));
  // rename refuses to put a file over a folder, so a folder of that name is left alone.
  if (::rename(temp.path().c_str(), path.c_str()) != 0)
    throw EFCreateError(Format(SFCreateError, fileName.c_str()));
  temp.Commit();
}

}  // namespace quor
