// SPDX-License-Identifier: MIT
#pragma once

// The catalogue's group names and function descriptions as the widgets show them: in the
// application's language, translated from the English texts the engine keeps.

#include <QString>

#include "catalogue/catalogue.h"

namespace quor {

// Translation context of the catalogue's texts.
inline constexpr const char* kCatalogueContext = "quor::Catalogue";

// A text of the catalogue (code page 1250) in the application's language.
QString TranslatedCatalogueText(const std::string& english);

}  // namespace quor
