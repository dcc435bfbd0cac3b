// SPDX-License-Identifier: MIT
#include "functions/file_names.h"

#include <algorithm>
#include <vector>

#include "functions/text_util.h"

namespace quor {
namespace {

constexpr char kDriveDelimiter = ':';

bool IsPathOrDrive(char c) { return IsPathDelimiter(c) || c == kDriveDelimiter; }

// Index of the last character of `name` that `match` accepts, or npos.
template <typename Match>
size_t LastOf(std::string_view name, Match match) {
  for (size_t i = name.size(); i-- > 0;)
    if (match(name[i])) return i;
  return std::string_view::npos;
}

// Position of the full stop that starts the extension, or npos.
size_t ExtensionStart(std::string_view name) {
  size_t i = LastOf(name, [](char c) { return c == '.' || IsPathOrDrive(c); });
  return (i != std::string_view::npos && name[i] == '.') ? i : std::string_view::npos;
}

// The directories of a path without its drive, as the separators split them: a leading
// separator gives an empty first element and the trailing one an empty last element.
// An empty path has no elements at all.
std::vector<std::string_view> SplitDirectories(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty()) return parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsPathDelimiter(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string PathWithoutDrive(std::string_view name) {
  std::string path = ExtractFilePath(name);
  return path.substr(ExtractFileDrive(name).size());
}

bool SameFileName(std::string_view a, std::string_view b) { return AnsiCompareFileName(a, b) == 0; }

}  // namespace

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

std::string ExtractFilePath(std::string_view name) {
  size_t i = LastOf(name, IsPathOrDrive);
  return i == std::string_view::npos ? std::string() : std::string(name.substr(0, i + 1));
}

std::string ExtractFileDir(std::string_view name) {
  size_t i = LastOf(name, IsPathOrDrive);
  if (i == std::string_view::npos) return std::string();
  // The separator goes unless it ends a drive or a run of separators ("C:\", "\\").
  if (i > 0 && IsPathDelimiter(name[i]) && !IsPathOrDrive(name[i - 1])) --i;
  return std::string(name.substr(0, i + 1));
}

std::string ExtractFileName(std::string_view name) {
  size_t i = LastOf(name, IsPathOrDrive);
  return std::string(i == std::string_view::npos ? name : name.substr(i + 1));
}

std::string ExtractFileExt(std::string_view name) {
  size_t i = ExtensionStart(name);
  return i == std::string_view::npos ? std::string() : std::string(name.substr(i));
}

std::string_view WithoutFileExt(std::string_view name) {
  return name.substr(0, ExtensionStart(name));
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  std::string result(WithoutFileExt(name));
  result += extension;
  return result;
}

std::string ExtractFileDrive(std::string_view name) {
  if (name.size() >= 2 && name[1] == kDriveDelimiter) return std::string(name.substr(0, 2));
  if (name.size() >= 2 && IsPathDelimiter(name[0]) && IsPathDelimiter(name[1])) {
    // \\server\share: up to the separator that ends the share name. Positions count
    // from 1 here; the last character is never taken as the share's end inside the loop,
    // but a trailing separator is dropped after it.
    const size_t n = name.size();
    size_t i = 3;
    int separators = 0;
    while (i < n && separators < 2) {
      if (IsPathDelimiter(name[i - 1])) ++separators;
      if (separators < 2) ++i;
    }
    if (i <= n && IsPathDelimiter(name[i - 1])) --i;
    return std::string(name.substr(0, std::min(i, n)));
  }
  return std::string();
}

std::string ExtractRelativePath(std::string_view base, std::string_view name) {
  if (!SameFileName(ExtractFileDrive(base), ExtractFileDrive(name))) return std::string(name);
  const bool backslashes = (base.find('\\') != std::string_view::npos ||
                            name.find('\\') != std::string_view::npos) &&
                           base.find('/') == std::string_view::npos &&
                           name.find('/') == std::string_view::npos;
  const char separator = backslashes ? '\\' : '/';

  std::string basePath = PathWithoutDrive(base);
  std::string namePath = PathWithoutDrive(name);
  std::vector<std::string_view> from = SplitDirectories(basePath);
  std::vector<std::string_view> to = SplitDirectories(namePath);
  size_t shared = 0;
  while (shared < from.size() && shared < to.size() && SameFileName(from[shared], to[shared]))
    ++shared;

  std::string result;
  // One step up for every directory of the base left after the shared ones; the last
  // element is the empty text after the trailing separator and is no directory.
  for (size_t i = shared + 1; i < from.size(); ++i) {
    result += "..";
    result += separator;
  }
  // Then the directories of the name left after the shared ones. An empty first one is
  // the root separator of a name under a relative base and is dropped.
  if (shared < to.size()) {
    if (!to[shared].empty()) {
      result += to[shared];
      result += separator;
    }
    for (size_t i = shared + 1; i < to.size(); ++i) {
      result += to[i];
      if (i + 1 < to.size()) result += separator;
    }
  }
  result += ExtractFileName(name);
  return result;
}

std::string AnsiLowerCaseFileName(std::string_view name) { return AnsiLowerCase(name); }

std::string AnsiUpperCaseFileName(std::string_view name) { return AnsiUpperCase(name); }

int AnsiCompareFileName(std::string_view a, std::string_view b) {
  return AnsiCompareStr(AnsiLowerCase(a), AnsiLowerCase(b));
}

}  // namespace quor
