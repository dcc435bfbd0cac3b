// SPDX-License-Identifier: MIT
#pragma once

// The user-visible texts of the widgets are English in the source; translations into other
// languages are compiled into the library. An application installs the one of its
// language once, before it makes its windows.

#include <QLocale>

namespace quor {

// Installs the library's translation for the locale's language (and Qt's own, when the
// system has it). English needs none; false when the library has no translation for
// the language. A later call replaces the translation installed before.
bool InstallTranslations(const QLocale& locale);

}  // namespace quor
