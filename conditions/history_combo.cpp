// SPDX-License-Identifier: MIT
#include "conditions/conditions_texts.h"
#include "conditions/history_combo.h"

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/atomic_file.h"
#include "conditions/safe_compile.h"
#include "engine/quor.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/platform.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"
#include "ui/qt_text.h"

namespace quor {

namespace {

// The line's key: the text before its first "|"; lines without a bar have none.
bool LineHasKey(const std::string& line, const std::string& key) {
  const size_t bar = line.find('|');
  return bar != std::string::npos && line.compare(0, bar, key) == 0;
}

// An entry is one line of the store: a line break inside it would end the line early and
// make the rest a line of its own, or an entry of another key. Line breaks become blanks.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

// An entry's line from its parts. Each part is a text of its own, UTF-8 or, when it is not
// well-formed UTF-8, code page 1250 (a caller's older text): each is made UTF-8 alone, so
// that one part in code page 1250 never re-encodes the UTF-8 of the others.
std::string EntryLine(const std::string& key, const std::string& caption,
                      const std::string& expression) {
  return NormalizedUtf8(key) + "|" + NormalizedUtf8(OneLine(caption)) + "|" +
         NormalizedUtf8(OneLine(expression));
}

}  // namespace

std::vector<std::string> ReadHistoryStore(const std::string& fileName) {
  const std::string path = NormalizedUtf8(fileName);
  if (path.empty()) return {};
  // Opened without waiting: a FIFO would otherwise block until a writer comes. Only a
  // regular file is a store; a folder, a FIFO or a device is refused as unreadable.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    throw EFOpenError(Format(SFOpenError, fileName.c_str()));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw EFOpenError(Format(SFOpenError, fileName.c_str()));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(Format(SFOpenError, fileName.c_str()));
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  // The encoding is the whole store's: one that is well-formed UTF-8 is UTF-8, one that is
  // not was written in code page 1250 (by older programs) and is read converted. Stores are
  // written in UTF-8, so a code page 1250 store becomes UTF-8 at its first save, every
  // character kept.
  if (!IsWellFormedUtf8(bytes)) bytes = Cp1250ToUtf8(bytes);

  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

void WriteHistoryStore(const std::string& fileName, const std::vector<std::string>& lines) {
  // Each line is a text of its own: one a caller gives in code page 1250 is converted, and
  // the lines read from a store, UTF-8 already, stay as they are.
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += NormalizedUtf8(line);
    bytes += "\r\n";
  }
  ReplaceFileContents(fileName, bytes);
}

TQuorHistoryCombo::TQuorHistoryCombo(QWidget* parent) : TQuorCombo(parent) {
  SetStyle(csOwnerDrawFixed);
  SetPosition(1);
}

void TQuorHistoryCombo::SetFileName(const std::string& fileName) {
  const bool changed = fileName_ != fileName;
  fileName_ = fileName;
  LoadHistory();
  if (changed) emit FileNameChanged();
}

void TQuorHistoryCombo::SetFileNameKey(const std::string& key) {
  const bool changed = fileNameKey_ != key;
  fileNameKey_ = key;
  LoadHistory();
  if (changed) emit FileNameKeyChanged();
}

QString TQuorHistoryCombo::QFileName() const { return ToQString(fileName_); }
void TQuorHistoryCombo::SetQFileName(const QString& fileName) {
  SetFileName(FromQString(fileName));
}
QString TQuorHistoryCombo::QFileNameKey() const { return ToQString(fileNameKey_); }
void TQuorHistoryCombo::SetQFileNameKey(const QString& key) { SetFileNameKey(FromQString(key)); }
QString TQuorHistoryCombo::QCaption() const { return ToQString(Caption()); }

std::string TQuorHistoryCombo::Key() {
  if (fileNameKey_.empty()) fileNameKey_ = SDefaultHistoryKey;
  // The lines of the store are read as UTF-8, so the key is compared in that form.
  return NormalizedUtf8(fileNameKey_);
}

std::string TQuorHistoryCombo::Caption() const { return CaptionOf(ItemIndex()); }

void TQuorHistoryCombo::LoadHistory() {
  Items().Clear();
  SetItemIndex(-1);
  inForce_ = -1;
  if (fileName_.empty()) return;
  const std::string key = Key();
  const std::vector<std::string> lines = ReadHistoryStore(fileName_);
  TItemListUpdate update(Items());
  for (const std::string& line : lines)
    if (LineHasKey(line, key)) Items().Add(line);
}

void TQuorHistoryCombo::SaveHistory() {
  if (fileName_.empty()) return;
  const std::string key = Key();
  std::vector<std::string> lines = ReadHistoryStore(fileName_);
  std::erase_if(lines, [&](const std::string& line) { return LineHasKey(line, key); });
  for (int i = 0, n = Items().Count(); i < n; ++i) lines.push_back(Items().Strings(i));
  WriteHistoryStore(fileName_, lines);
}

void TQuorHistoryCombo::AddHistory(const std::string& expression) {
  // A condition that the linked component cannot compile is refused now, with its error,
  // rather than when someone picks it later.
  if (quor_) CheckCompiles(*quor_.Get(), expression, allowFileFunctions_);
  std::string caption;
  if (Platform().InputQuery(ConditionsText(SSaveExpressionCaption),
                            ConditionsText(SSaveExpressionPrompt), caption))
    AddHistoryItem(expression, caption);
}

void TQuorHistoryCombo::AddHistoryItem(const std::string& expression, const std::string& caption) {
  // An entry without a caption goes under its own condition's text, never another's.
  const std::string name = caption.empty() ? expression : caption;
  if (name.empty()) return;
  Items().Add(EntryLine(Key(), name, expression));
  SaveHistory();
}

std::string TQuorHistoryCombo::ExpressionOf(int index) const {
  if (index < 0 || index >= Items().Count()) return {};
  const std::string text = Items().Strings(index);
  const size_t first = text.find('|');
  if (first == std::string::npos) return text;
  const std::string rest = text.substr(first + 1);
  // A bar at the very start of the rest is part of the caption's place, not a separator.
  const size_t second = rest.find('|', 1);
  if (second == std::string::npos) return rest;
  return rest.substr(second + 1, kMaxHistoryExpression);
}

std::string TQuorHistoryCombo::CaptionOf(int index) const {
  if (index < 0 || index >= Items().Count()) return {};
  const std::string text = Items().Strings(index);
  const size_t first = text.find('|');
  if (first == std::string::npos) return text;
  const std::string rest = text.substr(first + 1);
  const size_t second = rest.find('|', 1);
  if (second == std::string::npos) return rest;
  return rest.substr(0, second);
}

void TQuorHistoryCombo::Change() {
  if (quor_) {
    try {
      if (!allowFileFunctions_) CheckCompiles(*quor_.Get(), SelectedExpression(), false);
      SetExpressionKeepingLastGood(*quor_.Get(), SelectedExpression());
    } catch (...) {
      // The component keeps the entry in force before, and the box shows that entry.
      SetItemIndex(inForce_);
      throw;
    }
  }
  inForce_ = ItemIndex();
  TQuorCombo::Change();
}

void TQuorHistoryCombo::DrawItem(QPainter& painter, int index, const QRect& rect,
                                 const TOwnerDrawState& state) {
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   ToQString(ItemPart(index, Position())));
}

}  // namespace quor
