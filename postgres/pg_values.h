// SPDX-License-Identifier: MIT
#pragma once

// How PostgreSQL's values meet the record store: the field type of a column type, a value
// read in text form, and a value sent as a parameter. Texts cross here between UTF-8 (the
// connection's encoding) and the library's text.

#include <string>
#include <string_view>

#include "db/dataset.h"
#include "rtl/variant.h"

namespace quor {

// The field type and size of a column of type `typeName` (pg_type.typname) with type
// modifier `typmod` (pg_attribute.atttypmod).
TFieldType FieldTypeOfPgColumn(std::string_view typeName, int typmod, int& size);

// A value of a column of `typeName` in PostgreSQL's text form, as the field of `type`
// holds it. An integer beyond 32 bits reads as a real. A value the field's kind cannot
// hold reads as what is stored, its text, never as null: a numeric beyond a real's range
// or with an integer part of 2^53 or more, an infinite or BC date, text under a number field.
// uuid, json, jsonb and every other type without a field type of its own read as text.
Variant ReadPgValue(std::string_view text, std::string_view typeName, TFieldType type);

// A value as the text of a parameter.
std::string PgParameterText(const Variant& value);

}  // namespace quor
