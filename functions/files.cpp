// SPDX-License-Identifier: MIT
// The functions of the group of files: file-name texts and questions to the file system.
// Names are texts written for either path syntax; before a question goes to the system a
// name's stray code page 1250 bytes become UTF-8 and its backslashes become slashes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/file_names.h"
#include "functions/text_util.h"
#include "rtl/codepage.h"
#include "rtl/text_chars.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/os.h"
#include "rtl/resources.h"
#include "rtl/variant.h"

namespace quor {
namespace {

std::string NativePath(std::string_view name) {
  std::string path = NormalizedUtf8(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string TextArgOf(const ExecContext& c, int index) { return c.Arg(index).AsText(); }

// The value is a copy of `text`: its size is reserved first.
void SetText(ExecContext& c, std::string_view text) {
  c.guard.ReserveText(text.size(), 1);
  c.result = Variant::FromText(text);
}

// Sizes beyond the 32-bit range come back as reals rather than wrapped integers.
void SetSize(ExecContext& c, int64_t size) {
  if (size >= INT32_MIN && size <= INT32_MAX)
    c.result = Variant::FromInteger(static_cast<int32_t>(size));
  else
    c.result = Variant::FromReal(static_cast<double>(size));
}

// A text at most as long as the name, taken from it or mapped: the text built and the
// value made of it.
template <std::string (*F)(std::string_view)>
void TextToText(ExecContext& c) {
  TextArg name(c.Arg(1));
  c.guard.ReserveText(name.size(), 2);
  SetText(c, F(name));
}

void ChangeExt(ExecContext& c) {
  TextArg name(c.Arg(1));
  TextArg extension(c.Arg(2));
  const std::string_view kept = WithoutFileExt(name);
  TextResult out(c.guard, uint64_t(kept.size()) + extension.size());
  out.Append(kept);
  out.Append(extension);
  c.result = out.Take();
}

// The result climbs out of each directory of the base ("../", three bytes for at least
// two of the base) and then holds the name: at most one and a half times the base and the
// name. The directories of both are listed on the way, a view of each.
void RelativePath(ExecContext& c) {
  TextArg base(c.Arg(1));
  TextArg name(c.Arg(2));
  const uint64_t bound = base.size() + base.size() / 2 + 2 + name.size();
  c.guard.ReserveText(bound, 2);
  const uint64_t separators = std::count(base.view().begin(), base.view().end(), '/') +
                              std::count(base.view().begin(), base.view().end(), '\\') +
                              std::count(name.view().begin(), name.view().end(), '/') +
                              std::count(name.view().begin(), name.view().end(), '\\');
  c.guard.ReserveMemory((separators + 2) * sizeof(std::string_view) + 2 * bound);
  SetText(c, ExtractRelativePath(base, name));
}

// Copies of both names, their lowered forms and those in UTF-16 (two bytes a byte at most).
void CompareFileNames(ExecContext& c) {
  c.guard.ReserveMemory(4 * (uint64_t(TextArg(c.Arg(1)).size()) + TextArg(c.Arg(2)).size()));
  int order = AnsiCompareFileName(TextArgOf(c, 1), TextArgOf(c, 2));
  c.result = Variant::FromInteger(order < 0 ? -1 : (order > 0 ? 1 : 0));
}

// The system has no drive letters or network drives to map, so both expansions are the
// full path against the current directory.
// The full path is at most the current directory, a separator and the name in the
// system's form; that form, the full path and the value made of it are held at once. A
// code page 1250 byte of the name takes two or three bytes in the system's form.
void Expand(ExecContext& c) {
  TextArg name(c.Arg(1));
  const uint64_t base = os::CurrentDirectory().size() + 1;
  c.guard.ReserveText(base + name.size(), 3);
  const std::string path = NativePath(name);
  c.guard.ReserveText(base + path.size(), 3);
  SetText(c, os::FullPath(path, &c.guard));
}

bool ExistsAsFile(std::string_view name) {
  os::FileStatus status;
  return os::Status(NativePath(name), status) && !status.directory;
}


void Exists(ExecContext& c) { c.result = Variant::FromLogical(ExistsAsFile(TextArgOf(c, 1))); }

// The stamp has the two-second resolution of the file-system date format it stands for.
// A missing file (or a directory) has no stamp, which fails as the date conversion of the
// platform's -1 stamp did.
void Age(ExecContext& c) {
  os::FileStatus status;
  std::tm local{};
  if (!os::Status(NativePath(TextArgOf(c, 1)), status) || status.directory ||
      !os::LocalTime(status.modified, local)) {
    c.failure.Raise<EConvertError>(SDateEncodeError);
    return;
  }
  TDateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  TDateTime time = EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59) & ~1, 0);
  c.result = Variant::FromDate(date >= 0 ? date + time : date - time);
}

// Directories match too, with size 0 as the platform gave them.
void Size(ExecContext& c) {
  os::FileStatus status;
  if (!os::FirstMatch(os::FullPath(NativePath(TextArgOf(c, 1))), status)) {
    SetSize(c, -1);
    return;
  }
  SetSize(c, status.directory ? 0 : status.size);
}

// The name itself first, then the name in each directory of the ";"-separated list.
void Search(ExecContext& c) {
  // The name, the list, a candidate, its system form and the value: each at most both.
  c.guard.ReserveText(uint64_t(TextArg(c.Arg(1)).size()) + TextArg(c.Arg(2)).size() + 1, 5);
  const std::string name = TextArgOf(c, 1);
  const std::string list = TextArgOf(c, 2);
  std::string candidate = name;
  size_t pos = 0;
  for (;;) {
    if (ExistsAsFile(candidate)) {
      SetText(c, candidate);
      return;
    }
    while (pos < list.size() && list[pos] == ';') ++pos;
    if (pos >= list.size()) break;
    size_t end = list.find(';', pos);
    if (end == std::string::npos) end = list.size();
    candidate = list.substr(pos, end - pos);
    pos = end;
    char lastChar = candidate.back();
    if (lastChar != ':' && !IsPathDelimiter(lastChar)) {
      bool backslashes = candidate.find('\\') != std::string::npos &&
                         candidate.find('/') == std::string::npos;
      candidate += backslashes ? '\\' : '/';
    }
    candidate += name;
  }
  SetText(c, "");
}

// Drive 0 is the current directory's file system and drive 3 (C) the root's; the others
// do not exist here.
template <bool Free>
void Disk(ExecContext& c) {
  int drive = c.Arg(1).AsInteger() & 0xFF;
  const char* path = drive == 0 ? "." : (drive == 3 ? "/" : nullptr);
  int64_t available = 0, total = 0;
  if (!path || !os::DiskSpace(path, available, total)) {
    SetSize(c, -1);
    return;
  }
  SetSize(c, Free ? available : total);
}

const FunctionEntry kFiles[] = {
    {esChangeFileExt, ChangeExt},
    {esExpandFileName, Expand},
    {esExtractFileDir, TextToText<ExtractFileDir>},
    {esExtractFileExt, TextToText<ExtractFileExt>},
    {esExtractFileName, TextToText<ExtractFileName>},
    {esExtractFilePath, TextToText<ExtractFilePath>},
    {esExtractFileDrive, TextToText<ExtractFileDrive>},
    {esExpandUNCFileName, Expand},
    {esExtractRelativePath, RelativePath},
    {esFileAge, Age},
    {esFileExists, Exists},
    {esFileSize, Size},
    {esFileSearch, Search},
    {esDiskFree, Disk<true>},
    {esDiskSize, Disk<false>},
    {esAnsiCompareFileName, CompareFileNames},
    {esAnsiLowerCaseFileName, TextToText<AnsiLowerCaseFileName>},
    {esAnsiUpperCaseFileName, TextToText<AnsiUpperCaseFileName>},
};

}  // namespace

std::span<const FunctionEntry> FileComputations() { return kFiles; }

}  // namespace quor
