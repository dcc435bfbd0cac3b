// SPDX-License-Identifier: MIT
#pragma once

// The texts of the CSV tables.

namespace quor {

// Message texts for errors in CSV tables, several of them printf-style formats whose arguments
// must match the conversions in type and order.
inline constexpr const char* SCannotOpenCsv = "Cannot open CSV file '%s': %s";
inline constexpr const char* SCannotReadCsv = "Cannot read CSV file '%s': %s";
// The %lld takes a long long, so a line number held as int64_t needs a cast on platforms where
// that type is long.
inline constexpr const char* SMalformedCsv = "Malformed CSV file '%s' at line %lld: %s";
inline constexpr const char* SCsvFieldCount = "the record has %d fields, the header %d";
inline constexpr const char* SCsvQuoteOutOfPlace =
    "a quote out of place (a quoted field starts with its quote, and a quote inside one is doubled)";
inline constexpr const char* SCsvQuoteNotClosed = "a quoted field is not closed at the end of the file";
inline constexpr const char* SCsvNoHeader = "the file has no header line";
inline constexpr const char* SUnknownCsvKind = "Unknown column kind '%s' (integer, real, date, logical, text)";
inline constexpr const char* SCsvTypeField = "No column '%s' to give a kind";

}  // namespace quor
