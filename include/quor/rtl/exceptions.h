// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

#include <quor/export.h>

namespace quor {

// Base of every error the library raises. The message is code page 1250 text, like every
// text value; ClassName() names the class for reports such as the command line's
// "error CLASS: MESSAGE".
class QUOR_EXPORT Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

#define QUOR_EXCEPTION(Name, Base)                                       \
  class QUOR_EXPORT Name : public Base {                                 \
   public:                                                               \
    using Base::Base;                                                    \
    const char* ClassName() const noexcept override { return #Name; }    \
  }

QUOR_EXCEPTION(EConvertError, Exception);      // a text that does not parse
QUOR_EXCEPTION(EVariantError, Exception);      // a value coercion the rules refuse
QUOR_EXCEPTION(EMathError, Exception);         // floating-point faults
QUOR_EXCEPTION(EInvalidOp, EMathError);
QUOR_EXCEPTION(EZeroDivide, EMathError);
QUOR_EXCEPTION(EOverflow, EMathError);
QUOR_EXCEPTION(EInvalidArgument, EMathError);  // bad argument of a math or financial routine
QUOR_EXCEPTION(EIntError, Exception);
QUOR_EXCEPTION(EDivByZero, EIntError);         // integer div or mod by zero
QUOR_EXCEPTION(EListError, Exception);         // list index out of bounds
QUOR_EXCEPTION(EInOutError, Exception);        // file read or write failed
QUOR_EXCEPTION(EFCreateError, Exception);      // file could not be created
QUOR_EXCEPTION(EFOpenError, Exception);        // file could not be opened
QUOR_EXCEPTION(EDatabaseError, Exception);     // dataset and table failures
QUOR_EXCEPTION(EVariantStackError, Exception); // value stack overflow or underflow

// The engine's own error. Made with a position, its text is
// "Error in position %d  : %s"; made with a message only, the text is the message and
// Position() is 0.
class QUOR_EXPORT EQuorError : public Exception {
 public:
  explicit EQuorError(std::string message) : Exception(std::move(message)), position_(0) {}
  EQuorError(int position, const std::string& message);
  // A compile error at a token: `position` is where the message says it stopped, the
  // token spans `length` characters from `start` and reads `token`.
  EQuorError(int position, int start, int length, std::string token, const std::string& message);
  int Position() const noexcept { return position_; }
  int Start() const noexcept { return start_; }    // 0 when no token is known
  int Length() const noexcept { return length_; }  // 0 at the end of the text
  const std::string& TokenText() const noexcept { return token_; }
  const char* ClassName() const noexcept override { return "EQuorError"; }

 private:
  int position_;
  int start_ = 0;
  int length_ = 0;
  std::string token_;
};

}  // namespace quor
