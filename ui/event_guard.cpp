// SPDX-License-Identifier: MIT
#include "ui/event_guard.h"

#include "rtl/exceptions.h"
#include "rtl/platform.h"

namespace quor {

namespace {
// Sends exceptions to one installed handler, or shows their message when there is none. The
// handler lives in a function-local static, created on first use; installing an empty function
// brings the message back.
std::function<void(std::exception_ptr)>& Handler() {
  static std::function<void(std::exception_ptr)> handler;
  return handler;
}

void ShowErrorMessage(std::exception_ptr error) {
  try {
    // Rethrowing recovers the type, which an exception_ptr does not reveal.
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    Platform().ShowError(e.Message());
  } catch (const std::exception& e) {
    Platform().ShowError(e.what());
  } catch (...) {
    Platform().ShowError("Unknown error");
  }
}
}  // namespace

void SetApplicationExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  Handler() = std::move(handler);
}

void HandleApplicationException(std::exception_ptr error) {
  if (Handler())
    Handler()(error);
  else
    ShowErrorMessage(error);
}

}  // namespace quor
