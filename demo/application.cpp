#include "demo/application.h"

#include <exception>

#include "rtl/exceptions.h"
#include "rtl/platform.h"

namespace quor::demo {

QuorApplication::QuorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const quor::Exception& e) {
    Platform().ShowMessage(e.Message());
  } catch (const std::exception& e) {
    Platform().ShowMessage(e.what());
  }
  return false;
}

}  // namespace quor::demo
