// SPDX-License-Identifier: MIT
#pragma once

// The kinds a CSV column's values are read as, inferred from the values or set by name.
// A cell is read as its column's kind; a cell that does not fit it is read as what it is
// by itself, so a column inferred from its first records never turns a later value into
// a null or another value.

#include <string_view>

#include "db/dataset.h"
#include "rtl/variant.h"

namespace quor {

enum class CsvKind { Integer, Real, Date, Logical, Text };

struct CsvKindInfo {
  CsvKind kind;
  const char* name;        // as --types names it
  TFieldType fieldType;    // the field a column of the kind gets
};

// The kinds; a value is tried against them in this order, text last.
const CsvKindInfo* CsvKinds(int& count);
const CsvKindInfo& CsvKindOf(CsvKind kind);
// nullptr for a name that is no kind (case-insensitive).
const CsvKindInfo* FindCsvKind(std::string_view name);

// The kind of one non-empty cell on its own.
CsvKind KindOfValue(std::string_view text);
// The kind a column takes when it held values of `seen` and now one of `value`: integers
// among reals are reals, anything else that differs is text.
CsvKind JoinedKind(CsvKind seen, CsvKind value);

// The value of a cell of a column of `kind`; `null` cells (empty, unquoted) are null.
Variant CsvCellValue(std::string_view text, bool null, CsvKind kind);

}  // namespace quor
