// SPDX-License-Identifier: MIT
#pragma once

// The operating system's answers about files, disks and error numbers, from POSIX.
// Paths here are the system's own (UTF-8, "/" separated); callers translate their texts.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "rtl/work_limits.h"

namespace quor::os {

// The current directory, or an empty text when the system cannot tell.
std::string CurrentDirectory();

// The absolute form of `path`, resolved against the current directory by its text alone:
// "." and ".." elements and repeated separators go, symbolic links stay, and a trailing
// separator is kept. An empty path gives an empty text. The text is at most the current
// directory, a separator and `path`; `limits` is told of the work as it goes.
std::string FullPath(std::string_view path, WorkLimits* limits = nullptr);

struct FileStatus {
  bool directory = false;
  int64_t size = 0;        // bytes
  std::time_t modified = 0;  // last modification, seconds since the epoch
};

// Status of the entry `path` names (links followed); false when there is none.
bool Status(const std::string& path, FileStatus& status);

// The first entry, in byte order of names, that `pattern` matches: the last element may
// hold the wildcards "*" and "?". Entries of every kind match, directories included, but
// not "." and "..". Without wildcards this is Status.
bool FirstMatch(const std::string& pattern, FileStatus& status);

// Local broken-down time of a stamp; false when the system cannot convert it.
bool LocalTime(std::time_t stamp, std::tm& result);

// Bytes available to this process and total bytes of the file system holding `path`.
bool DiskSpace(const std::string& path, int64_t& available, int64_t& total);

// The system's message for an error number (as strerror gives it).
std::string ErrorText(int code);

}  // namespace quor::os
