#pragma once

#include <QApplication>

namespace quor::demo {

// The application object. An error that escapes an event handler is shown in a message
// box and the program goes on, as the platform's default handler did.
class QuorApplication : public QApplication {
 public:
  QuorApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quor::demo
