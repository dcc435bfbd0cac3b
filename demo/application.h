// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

namespace quor::demo {

// The application object. An error that escapes an event handler is shown in a message
// box and the program goes on, as the platform's default handler did.
class QuorApplication : public QApplication {
 public:
  QuorApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's start-up: the about box is shown without waiting, as a splash, while
// `makeMainWindow` builds the main window; then the splash is freed, the window shown and
// the message loop runs until the window closes; the result is the loop's. An error while
// the window is built (a missing sample table) is shown in a message box and ends the
// program with 1.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& makeMainWindow);

}  // namespace quor::demo
