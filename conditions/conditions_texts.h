// SPDX-License-Identifier: MIT
#pragma once

// The condition tools' messages, given in English and shown translated.

#include <QCoreApplication>
#include <string>

#include "ui/qt_text.h"

namespace quor {

inline std::string ConditionsText(const char* english) {
  return FromQString(QCoreApplication::translate("quor::Conditions", english));
}

}  // namespace quor
