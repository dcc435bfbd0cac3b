// SPDX-License-Identifier: MIT
#include "rtl/os.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace quor::os {

// Asks POSIX about paths, entries, disks and error numbers, keeping no state of its own between
// calls. The queries that fill output arguments report a failed system call as false, while
// CurrentDirectory and ErrorText answer with an empty string. FullPath builds on CurrentDirectory
// for relative paths, and FirstMatch chooses a name, then hands it to Status for the details.
std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  // Deep trees can exceed PATH_MAX; grow a few times, then give up.
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 4);
  }
  return std::string();
}

std::string FullPath(std::string_view path, WorkLimits* limits) {
  if (path.empty()) return std::string();
  const std::string base = path.front() != '/' ? CurrentDirectory() : std::string();
  // The elements are written as they come, each after a separator; a ".." takes back the
  // element before it. No list of the elements: a path of many short ones would take
  // many times its own size.
  std::string result;
  result.reserve(base.size() + path.size() + 1);
  auto add = [&](std::string_view rest) {
    while (!rest.empty()) {
      const size_t slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      const size_t used = slash == std::string_view::npos ? rest.size() : slash + 1;
      rest.remove_prefix(used);
      if (limits) limits->Progress(used);
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        result.resize(result.empty() ? 0 : result.rfind('/'));
        continue;
      }
      result += '/';
      result += part;
    }
  };
  add(base);
  add(path);
  if (result.empty() || path.back() == '/') result += '/';
  return result;
}

bool Status(const std::string& path, FileStatus& status) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  status.directory = S_ISDIR(st.st_mode);
  status.size = static_cast<int64_t>(st.st_size);
  status.modified = st.st_mtime;
  return true;
}

bool FirstMatch(const std::string& pattern, FileStatus& status) {
  size_t slash = pattern.rfind('/');
  std::string directory = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (namePattern.find_first_of("*?") == std::string::npos) return Status(pattern, status);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) return false;
  std::string first;
  bool found = false;
  while (dirent* entry = readdir(dir.get())) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (fnmatch(namePattern.c_str(), entry->d_name, 0) != 0) continue;
    // readdir returns names in no set order, so the smallest is kept, as a copy because the next
    // call may overwrite the entry.
    if (!found || name < first) first = name;
    found = true;
  }
  if (!found) return false;
  if (slash != std::string::npos) first.insert(0, directory);
  return Status(first, status);
}

bool LocalTime(std::time_t stamp, std::tm& result) { return localtime_r(&stamp, &result) != nullptr; }

bool DiskSpace(const std::string& path, int64_t& available, int64_t& total) {
  struct statvfs fs {};
  if (statvfs(path.c_str(), &fs) != 0) return false;
  // Both block counts are in units of f_frsize. Casting before multiplying keeps the product 64
  // bits wide: 1000 blocks of 4096 give 4096000.
  available = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
  total = static_cast<int64_t>(fs.f_blocks) * static_cast<int64_t>(fs.f_frsize);
  return true;
}

namespace {
// strerror_r comes in two flavours: the GNU one returns the text, the XSI one fills the
// buffer and returns 0.
[[maybe_unused]] const char* ErrorResult(const char* text, const char*) { return text; }
[[maybe_unused]] const char* ErrorResult(int rc, const char* buffer) {
  return rc == 0 ? buffer : nullptr;
}
}  // namespace

std::string ErrorText(int code) {
  char buffer[512] = {};
  // The return type of strerror_r selects the ErrorResult overload, so no platform test is needed.
  const char* text = ErrorResult(strerror_r(code, buffer, sizeof buffer), buffer);
  return text ? std::string(text) : std::string();
}

}  // namespace quor::os
