// SPDX-License-Identifier: MIT
#pragma once

// Values crossing between Qt item models (QVariant) and expressions (Variant).

#include <QVariant>

#include "rtl/variant.h"

namespace quor {

// The value an expression reads from a model's cell. An invalid or null QVariant is null;
// whole numbers that fit 32 bits are integers, larger ones reals; dates and date-times
// become dates. SQL drivers hand dates stored as text (SQLite) as strings, so a text in the
// ISO form of a date ('YYYY-MM-DD', optionally followed by a time) is read as a date.
Variant VariantFromModel(const QVariant& value);

// The value a model shows for a computed Variant: texts as QString, numbers as numbers,
// dates as QDateTime (QDate when there is no time of day), logicals as bool; empty and null
// as an invalid QVariant.
QVariant VariantToModel(const Variant& value);

}  // namespace quor
