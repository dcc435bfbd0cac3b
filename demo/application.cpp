// SPDX-License-Identifier: MIT
#include "demo/application.h"

#include <exception>

#include "demo/about_form.h"
#include "rtl/platform.h"

namespace quor::demo {

QuorApplication::QuorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Platform().ShowError(e.what());
  }
  return false;
}

int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeMainWindow) {
  auto splash = std::make_unique<TAboutFmt>();
  splash->show();
  QApplication::processEvents();  // so that the splash is painted
  std::unique_ptr<QWidget> window;
  try {
    window = makeMainWindow();
  } catch (const std::exception& e) {
    // Without its window the program has nothing to show: the error is told and it ends.
    splash.reset();
    Platform().ShowError(e.what());
    return 1;
  }
  splash.reset();
  window->show();
  return QApplication::exec();
}

}  // namespace quor::demo
