// SPDX-License-Identifier: MIT
#pragma once

// The texts the picker controls show, in English; PickerText gives them translated.

#include <QCoreApplication>
#include <string>

#include "ui/qt_text.h"

namespace quor {

inline std::string PickerText(const char* english) {
  return FromQString(QCoreApplication::translate("quor::Pickers", english));
}

inline constexpr const char* SFunctionGroupCaption =
    QT_TRANSLATE_NOOP("quor::Pickers", "Group of functions");
inline constexpr const char* SFunctionCaption = QT_TRANSLATE_NOOP("quor::Pickers", "Function");
inline constexpr const char* SNestedFunction =
    QT_TRANSLATE_NOOP("quor::Pickers", "Nested function");

}  // namespace quor
