// SPDX-License-Identifier: MIT
#pragma once

// The text rules of file names, on the text alone. Both "\" and "/" separate directories,
// so that names written for the original platform ("C:\dir\file.txt") and POSIX names
// ("/home/user/file.txt") both work; a colon ends a drive ("C:"), two leading separators
// start a network name ("\\server\share"), and a full stop starts the extension of the
// last element.

#include <string>
#include <string_view>

namespace quor {

bool IsPathDelimiter(char c);

std::string ExtractFilePath(std::string_view name);
std::string ExtractFileDir(std::string_view name);
std::string ExtractFileName(std::string_view name);
std::string ExtractFileExt(std::string_view name);
std::string ExtractFileDrive(std::string_view name);
std::string ChangeFileExt(std::string_view name, std::string_view extension);
// The part of `name` that ChangeFileExt keeps: all but the extension.
std::string_view WithoutFileExt(std::string_view name);
// `name` written relative to the directory of `base`; the separator written is "\" when
// the names use only backslashes, "/" otherwise.
std::string ExtractRelativePath(std::string_view base, std::string_view name);

// Locale case mapping of a file name, and comparison without regard to letter case.
std::string AnsiLowerCaseFileName(std::string_view name);
std::string AnsiUpperCaseFileName(std::string_view name);
int AnsiCompareFileName(std::string_view a, std::string_view b);

}  // namespace quor
