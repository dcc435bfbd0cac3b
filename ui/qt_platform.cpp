// SPDX-License-Identifier: MIT
#include "ui/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "rtl/platform.h"
#include "ui/qt_text.h"

namespace quor {

namespace {

// Provides the library's desktop services through Qt: the screen cursor, message boxes, a text
// prompt and opening files or addresses. Cursor numbers are mapped to Qt shapes here, with the
// arrow for a number not listed. The service object remembers the current cursor and whether it
// has an override in place, and InstallQtPlatformServices registers it for the library. The
// dialogs belong to the active window and return once the user closes them.
Qt::CursorShape ShapeOf(int cursor) {
  // The platform's cursor numbers that the library uses.
  switch (cursor) {
    case crHourGlass: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;   // crDrag
    case -19: return Qt::BusyCursor;       // crAppStart
    case -21: return Qt::PointingHandCursor;  // crHandPoint
    default: return Qt::ArrowCursor;
  }
}

class QtPlatformServices : public PlatformServices {
 public:
  int ScreenCursor() const override { return cursor_; }

  void SetScreenCursor(int cursor) override {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    // One override cursor at most: the platform's screen cursor is a single value.
    if (overridden_) {
      // Qt keeps override cursors on a stack. Without removing the old one first, a later restore
      // would uncover it instead of the widgets' own cursors.
      QGuiApplication::restoreOverrideCursor();
      overridden_ = false;
    }
    // For crDefault no override is set, so each widget shows its own cursor again.
    if (cursor != crDefault) {
      QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
      overridden_ = true;
    }
  }

  void ShowMessage(const std::string& text) override {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             ToQString(text));
  }

  void ShowError(const std::string& text) override {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          ToQString(text));
  }

  bool InputQuery(const std::string& caption, const std::string& prompt,
                  std::string& value) override {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), ToQString(caption), ToQString(prompt),
                              QLineEdit::Normal, ToQString(value), &ok);
    // Cancelling leaves the caller's value as it was. An empty text confirmed with OK is stored
    // and returns true.
    if (ok) value = FromQString(answer);
    return ok;
  }

  bool ShellOpen(const std::string& target) override {
    const QString text = ToQString(target);
    // A path that exists is a file; anything else (a web address, mailto:) goes as it is.
    const QUrl url = QFileInfo::exists(text) ? QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath())
                                             : QUrl::fromUserInput(text);
    // True means that the request was passed on, not that the other program managed to open the
    // target.
    return url.isValid() && QDesktopServices::openUrl(url);
  }

 private:
  int cursor_ = crDefault;
  bool overridden_ = false;
};

}  // namespace

void InstallQtPlatformServices() {
  // Built on the first call and kept until the process ends, so the registered pointer stays
  // valid; later calls register the same object.
  static QtPlatformServices services;
  SetPlatformServices(&services);
}

}  // namespace quor
