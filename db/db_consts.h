// SPDX-License-Identifier: MIT
#pragma once

// The texts of the dataset layer, kept together as the platform kept its database
// messages.

namespace quor {

// Message texts for database errors, some of them patterns that the dataset and field code
// completes with Format before throwing. The arguments must match the placeholders in number,
// order and type, so a changed pattern means changing its callers as well.
inline constexpr const char* SFieldNotFound = "Field '%s' not found";
inline constexpr const char* SDuplicateFieldName = "Duplicate field name '%s'";
inline constexpr const char* SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* SNotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* SFieldReadOnly = "Field '%s' cannot be modified";
// Takes value, field name, low and high, in that order, with a long long for each %lld. 300, Age,
// 0 and 150 give "300 is not a valid value for field 'Age'. The allowed range is 0 to 150".
inline constexpr const char* SFieldRangeError =
    "%lld is not a valid value for field '%s'. The allowed range is %lld to %lld";
inline constexpr const char* SInvalidBoolValue = "'%s' is not a valid boolean value for field '%s'";
inline constexpr const char* SRecordNotFound = "Record not found";
// AppendRecord passes the count given, then storeColumns_, which leaves calculated fields out;
// three values for two columns raise it, while one value is padded with null.
inline constexpr const char* STooManyValues = "Record has %d values; the dataset has %d data fields";

// The SQLite table.
inline constexpr const char* SNoTableName = "No table name given";
inline constexpr const char* SCannotOpenDatabase = "Cannot open database '%s': %s";
inline constexpr const char* STableNotFound = "Table '%s' not found in database '%s'";
inline constexpr const char* SFieldNotInTable = "Field '%s' not found in table '%s'";
inline constexpr const char* SCannotReadTable = "Cannot read table '%s': %s";
inline constexpr const char* SCannotWriteRecord = "Cannot write record to table '%s': %s";
inline constexpr const char* SCannotDeleteRecord = "Cannot delete record from table '%s': %s";
inline constexpr const char* SRecordChanged = "Record not found or changed by another user";

}  // namespace quor
