// SPDX-License-Identifier: MIT
#include "demo/error_in_box.h"

#include <QLineEdit>

#include "rtl/exceptions.h"
#include "ui/qt_text.h"

namespace quor::demo {

namespace {

// Turns the byte position of a compile error into a selection in a line edit.
// MarkingCompileErrorIn catches the error around an action, SelectErrorPosition finds the token
// that ends there, and the error is thrown again, so the caller still has to handle it.
bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '.';
}

// Where the token ending at byte `end` (exclusive) of the library text begins.
size_t TokenStart(const std::string& text, size_t end) {
  const char last = text[end - 1];
  if (last == '\'' || last == '"' || last == '}') {
    const char opening = last == '}' ? '{' : last;
    // The search starts before the closing character, so that a quote does not find itself: in
    // Name='abc' with end 10 the last byte is 9 and the match is byte 5.
    const size_t found = end >= 2 ? text.rfind(opening, end - 2) : std::string::npos;
    return found == std::string::npos ? end - 1 : found;
  }
  if (!IsWordChar(last)) return end - 1;
  size_t start = end - 1;
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  return start;
}

}  // namespace

void SelectErrorPosition(QLineEdit* edit, int position) {
  const std::string text = FromQString(edit->text());
  edit->setFocus(Qt::OtherFocusReason);
  // TokenStart reads text[end - 1], so the position must be at least 1.
  if (position < 1 || static_cast<size_t>(position) > text.size()) {
    edit->deselect();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    return;
  }
  const size_t end = static_cast<size_t>(position);
  const size_t start = TokenStart(text, end);
  // Byte positions of the library's text become positions in the edit's text.
  const auto at = [&](size_t bytes) {
    return static_cast<int>(ToQString(std::string_view(text).substr(0, bytes)).size());
  };
  edit->setSelection(at(start), at(end) - at(start));
}

void MarkingCompileErrorIn(QLineEdit* edit, const std::function<void()>& action) {
  try {
    action();
  } catch (const EQuorError& e) {
    if (e.Position() > 0) SelectErrorPosition(edit, e.Position());
    throw;
  }
}

}  // namespace quor::demo
