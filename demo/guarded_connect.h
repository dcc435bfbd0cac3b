// SPDX-License-Identifier: MIT
#pragma once

// The demonstration's handlers raise the library's errors freely. Caught inside the slot,
// an error is shown by the application's handler and never unwinds through Qt's event
// delivery, which is not exception-safe: it would lose the copies of the event Qt made.

#include <QObject>

#include "ui/event_guard.h"

namespace quor::demo {

// QObject::connect of `signal` to a member `handler` of `receiver`, which takes the
// signal's first arguments, or none.
template <class Sender, class Signal, class Receiver, class... Args>
QMetaObject::Connection GuardedConnect(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
  return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
    GuardEvent([&] { (receiver->*handler)(args...); });
  });
}

}  // namespace quor::demo
