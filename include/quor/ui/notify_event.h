#pragma once

#include <functional>

class QObject;

namespace quor {

// The plain event of every control: raised after the change it reports, with the control
// (or the compound control that owns the reaction) as sender.
using TNotifyEvent = std::function<void(QObject* sender)>;

}  // namespace quor
