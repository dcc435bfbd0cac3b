// SPDX-License-Identifier: MIT
#pragma once

// Code that Qt calls (signal and event handlers) must not let an exception into Qt's event
// loop. As the platform did with its application object, such an exception goes to one
// application-wide handler, which by default shows its message in a message box.

#include <exception>
#include <functional>

namespace quor {

void SetApplicationExceptionHandler(std::function<void(std::exception_ptr)> handler);
void HandleApplicationException(std::exception_ptr error);

// Runs `code`; an exception it raises goes to the application's handler.
template <class F>
void GuardEvent(F&& code) {
  try {
    code();
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
}

}  // namespace quor
