// SPDX-License-Identifier: MIT
#pragma once

// The texts the library shows, kept in one place as the platform kept its string
// resources. Every text is code page 1250; the Slovak ones are spelled with escapes.

namespace quor {

// Platform messages.
inline constexpr const char* SInvalidVarCast = "Invalid variant type conversion";
inline constexpr const char* SInvalidVarOp = "Invalid variant operation";
inline constexpr const char* SDivByZero = "Division by zero";
inline constexpr const char* SZeroDivide = "Floating point division by zero";
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SOverflow = "Floating point overflow";
inline constexpr const char* SUnderflow = "Floating point underflow";
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* SInvalidDate = "'%s' is not a valid date";
inline constexpr const char* SInvalidTime = "'%s' is not a valid time";
inline constexpr const char* SInvalidDateTime = "'%s' is not a valid date and time";
inline constexpr const char* SDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* STimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SWriteError = "Write error on file %s";
inline constexpr const char* SFormatTooLong = "Format string too long";

// The engine's messages.
inline constexpr const char* SQuorErrorAt = "Error in position %d  : %s";
inline constexpr const char* SQuorStackOverflow = "Quor Stack overflow";
inline constexpr const char* SQuorStackUnderflow = "Quor Stack underflow";
inline constexpr const char* SQuorExpected = "Expected ' %s  '";
inline constexpr const char* SQuorUnknownIdentifier = "Unknown identifier \"%s\"";
// "Neznámy identifikátor " (Slovak: unknown identifier), for T. names that are no field.
inline constexpr const char* SQuorUnknownField = "Nezn\xC3\xA1my identifik\xC3\xA1tor ";
inline constexpr const char* SQuorPostFixError = "QuorPostFix error : FStack.Top = %d";
inline constexpr const char* SQuorDuplicateVariable = "Duplicate variable \"%s\"";
inline constexpr const char* SQuorMissingComma = "Missing comma.";
inline constexpr const char* SQuorMissingLeft = "Missing left parenthesis.";
inline constexpr const char* SQuorMissingRight = "Missing right parenthesis.";
inline constexpr const char* SQuorWithoutEnd = "Expression without end ...";

// The demonstration's Slovak messages of the integration page.
inline constexpr const char* SIntegralResult = "V\xFDsledok : %10.4f";        // "Výsledok : "
inline constexpr const char* SIntegralBadInput = "Chybn\xE1 vstupn\xE1 hodnota";  // "Chybná vstupná hodnota"

}  // namespace quor
