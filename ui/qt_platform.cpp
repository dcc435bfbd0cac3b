// SPDX-License-Identifier: MIT
#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "rtl/platform.h"
#include "ui/qt_text.h"
#include "ui/shown_messages.h"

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

constexpr const char* kOk = QT_TRANSLATE_NOOP("quor::Platform", "OK");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("quor::Platform", "Cancel");

QString PlatformText(const char* text) {
  return QCoreApplication::translate("quor::Platform", text);
}

// A message box with the library's message in the installed language.
void Show(QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QApplication::applicationName(), ShownMessage(ToQString(text)),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.button(QMessageBox::Ok)->setText(PlatformText(kOk));
  box.exec();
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
    Show(QMessageBox::Information, text);
  }

  void ShowError(const std::string& text) override { Show(QMessageBox::Critical, text); }

  bool InputQuery(const std::string& caption, const std::string& prompt,
                  std::string& value) override {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(ToQString(caption));
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(value));
    // The buttons speak the program's language, whether or not Qt's own translations
    // are installed on the system.
    dialog.setOkButtonText(PlatformText(kOk));
    dialog.setCancelButtonText(PlatformText(kCancel));
    if (dialog.exec() != QDialog::Accepted) return false;
    value = FromQString(dialog.textValue());
    return true;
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
