// SPDX-License-Identifier: MIT
#pragma once

// How field types meet SQLite: the field type of a declared column type, and the moving
// of one value between a statement and the record store.

#include <string>
#include <string_view>

#include "db/dataset.h"
#include "rtl/variant.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace quor {

// The field type and size of a declared column type: INTEGER, SMALLINT, WORD, AUTOINC,
// FLOAT, CURRENCY, BCD, BOOLEAN, DATE, TIME, DATETIME, VARCHAR(n), TEXT, BLOB, MEMO and a
// few common synonyms; other declarations by SQLite's affinity rules (other text without
// a length is a memo). TEXT is a text field of 255 characters unless it states a length.
TFieldType FieldTypeOfColumn(std::string_view declaredType, int& size);

// Reads column `column` of the current row into a value of the field type's kind. Text is
// taken as it is stored (UTF-8). A date column reads ISO-8601 text and numbers:
// Julian day numbers from 1721425.5 (1 Jan 0001) on, the platform's day count below. An
// integer field reads an integer beyond 32 bits as a real (exact up to 2^53). A stored
// value that the type cannot hold (text that is no number, a small integer out of its
// range, a real that is not whole in an integer field, a number beyond what a currency
// holds) reads as what is stored: an integer (a real beyond 32 bits), a real, or a text
// (the bytes of a blob); never as null.
Variant ReadColumnValue(sqlite3_stmt* stmt, int column, TFieldType type);
// Reads an argument of an SQL function the same way.
Variant ReadArgumentValue(sqlite3_value* value, TFieldType type);

// A column of the row a statement is on as text (UTF-8); "" for null.
std::string ColumnString(sqlite3_stmt* stmt, int column);

// Binds a value of the field to parameter `index` (from 1): text as UTF-8, bytes as a
// blob, dates as ISO text, logicals as 1 and 0, currency as a number.
void BindFieldValue(sqlite3_stmt* stmt, int index, TFieldType type, const Variant& value);

}  // namespace quor
