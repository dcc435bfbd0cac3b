// SPDX-License-Identifier: MIT
#pragma once

// What each field type means for values: the kind a read gives, the coercion of a written
// value, the display text and the parsing of typed text. One table row per type.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "rtl/variant.h"

namespace quor {

// The kind of value a field of the type holds (Text for blobs and memos, Empty for types
// whose values are kept as given).
VarType FieldValueKind(TFieldType type);

// Width in characters of a grid column for the type; `size` counts for text types.
int FieldDisplayWidth(TFieldType type, int size);

// A value written to a field, brought to the field's kind: empty and null become null;
// integers are checked against the type's range (EDatabaseError naming the field); other
// coercions follow the value rules (EVariantError, EConvertError).
Variant ToFieldValue(TFieldType type, const Variant& value, const std::string& fieldName);

// Display text of a field's value: "" for null; dates by the format settings
// (ShortDateFormat, LongTimeFormat, both for date and time), numbers as FloatToStr and
// CurrToStr, logicals "True"/"False".
std::string FieldDisplayText(TFieldType type, const Variant& value);

// Text typed into a field, parsed by its type under the format settings; "" is null.
Variant ParseFieldText(TFieldType type, std::string_view text, const std::string& fieldName);

// What a record of the store takes in memory: its vector, its values and the characters
// of its texts. Tables judge their memory budgets by it.
int64_t RecordBytes(const std::vector<Variant>& values);

// Recognised spellings of a logical in text: true/false, t/f, yes/no, y/n, 1/0 (any case).
bool ParseLogicalText(std::string_view text, bool& result);

}  // namespace quor
