// SPDX-License-Identifier: MIT
#include "catalogue/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <random>
#include <vector>

#include "catalogue/file_calls.h"
#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {

const FileCalls& SystemFileCalls() {
  static const FileCalls calls = {::write, ::fsync, ::close, ::rename};
  return calls;
}

FileCalls& ReplacementFileCalls() {
  static FileCalls calls = SystemFileCalls();
  return calls;
}

namespace {

// Closes and removes the temporary file unless it was renamed into place.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ReplacementFileCalls().close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ReplacementFileCalls().close(fd) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  int fd_;
  std::string path_;
  bool committed_ = false;
};

// Where the temporary files of `target` go and how they are named: ".NAME.XXXXXXXX.tmp" in
// the target's folder, NAME the target's name (cut to keep within the file system's name
// limit, only between UTF-8 characters) and XXXXXXXX eight hexadecimal digits.
struct SiblingNames {
  std::string dir;   // the folder with its trailing '/', empty for the current one
  std::string base;  // NAME
  explicit SiblingNames(const std::string& target) {
    const size_t slash = target.rfind('/');
    dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.size() > 64) {
      size_t cut = 64;
      while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
      base.resize(cut);
    }
  }
  std::string Make(unsigned number) const {
    return Format("%s.%s.%08x.tmp", dir.c_str(), base.c_str(), number);
  }
  // True when `name` (without the folder) is one of Make's names.
  bool Matches(const std::string& name) const {
    const std::string prefix = "." + base + ".";
    constexpr size_t digits = 8;
    if (name.size() != prefix.size() + digits + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      return false;
    for (size_t i = prefix.size(); i < prefix.size() + digits; ++i)
      if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'a' || name[i] > 'f'))
        return false;
    return true;
  }
};

// True when `path` still names the file open as `fd`: someone may have removed it.
bool StillNames(const std::string& path, int fd) {
  struct stat opened, named;
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Removes the temporary files that saves of `target` killed before their rename left
// behind. A save holds a lock on its temporary file until the rename (the lock goes with
// the process that took it), so a file nobody holds is stale; one that a save under way
// holds stays.
void RemoveStaleSiblings(const SiblingNames& names) {
  DIR* folder = ::opendir(names.dir.empty() ? "." : names.dir.c_str());
  if (!folder) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder))
    if (names.Matches(entry->d_name)) stale.push_back(names.dir + entry->d_name);
  ::closedir(folder);
  for (const std::string& path : stale) {
    // A link of that name is not ours to follow, nor a FIFO to wait on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
        S_ISREG(info.st_mode) && StillNames(path, fd))
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// Opens a new file beside `target` with a name nobody uses yet, locked as a save under way.
// O_EXCL makes the choice safe against other writers; mode 0666 lets the umask decide the
// permissions, as for any newly created file. A file removed as stale between its creation
// and its lock is given up for another name.
int CreateSibling(const SiblingNames& names, std::string& tempPath) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = names.Make(unsigned(random()));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fd;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked == 0 && StillNames(tempPath, fd)) return fd;
    ::close(fd);
    if (locked != 0) {
      ::unlink(tempPath.c_str());
      return -1;
    }
  }
  return -1;
}

// The file that `path` stands for: a symbolic link, or a chain of them, is followed to the
// file it names, so that a replacement writes the link's target and the link stays a link.
// A target that does not exist yet is the file to create. Empty for a loop of links.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {  // the kernel's own limit on a chain of links
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || size_t(n) >= target.size()) return {};
    target.resize(size_t(n));
    // A relative link is relative to the folder that holds it.
    if (target[0] != '/') {
      const size_t slash = path.rfind('/');
      if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
    }
    path = target;
  }
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ReplacementFileCalls().write(fd, bytes.data(), bytes.size());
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

  const std::string target = FollowLinks(path);
  if (target.empty()) throw EFCreateError(Format(SFCreateError, fileName.c_str()));
  const SiblingNames names(target);
  RemoveStaleSiblings(names);
  std::string tempPath;
  const int fd = CreateSibling(names, tempPath);
  if (fd < 0) throw EFCreateError(Format(SFCreateError, fileName.c_str()));
  TempFile temp(fd, tempPath);
  // A replaced file keeps its permissions.
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(temp.fd(), old.st_mode & 07777);

  // The bytes reach the disk before the rename makes them the file's: a crash after it
  // finds the new contents, never an empty or partly written file under the old name.
  const FileCalls& calls = ReplacementFileCalls();
  if (!WriteAll(temp.fd(), bytes) || calls.fsync(temp.fd()) != 0 || !temp.Close())
    throw EInOutError(Format(SWriteError, fileName.c_str()));
  // rename refuses to put a file over a folder, so a folder of that name is left alone.
  if (calls.rename(temp.path().c_str(), target.c_str()) != 0)
    throw EFCreateError(Format(SFCreateError, fileName.c_str()));
  temp.Commit();
}

}  // namespace quor
