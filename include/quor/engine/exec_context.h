// SPDX-License-Identifier: MIT
#pragma once

// The contract between the run loop and the computations: the context a computation reads
// its arguments from and leaves its result in, and the failure record through which a
// failure leaves it. The run loop takes a call's operands off the value stack into the
// argument slots (slot 1 = first argument in source order), clears the result register to
// null, calls the computation of the call's row (catalogue/function_registry.h), and
// pushes the result register. A function without a computation pushes null.
//
// The engine runs computations through this header alone, and the function modules
// (functions/) write them against it alone: neither knows the other's insides.

#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>

#include <quor/export.h>
#include <quor/catalogue/function_registry.h>
#include <quor/engine/run_limits.h>
#include <quor/rtl/exceptions.h>
#include <quor/rtl/resources.h>
#include <quor/rtl/variant.h>

namespace quor {

class Bindings;

// Where a computation reports its failure: the one way a failure leaves a computation.
// Called directly, a computation raises the error at once, as the value readers do. The
// run loop sets `collect`: the computation then records its first failure here and
// returns, and the run loop ends the run. The caller of the run decides: a failure that
// NullOnCalcError may turn into null (Tolerable: a variant error, a refused conversion)
// becomes null or an error, any other is raised as it was reported (Throw). Counting
// records with a condition that fails on many of them (a null field read as a number) so
// costs a branch per record instead of an exception.
struct QUOR_EXPORT VariantFailure {
  bool collect = false;
  const char* message = nullptr;  // the text of the first failure of the run; nullptr while none

  // A variant error with the static `text`: raised, or recorded while collecting. Always
  // false, so that a computation can end with `return failure.Report(...)` or test a
  // reader's answer.
  bool Report(const char* text) {
    if (!collect) throw EVariantError(text);
    if (!message) {
      message = text;
      tolerable_ = true;
      error_ = nullptr;
    }
    return false;
  }

  // A failure of the class `Error` with a text made at the time: raised, or recorded while
  // collecting. Always false.
  template <class Error>
  bool Raise(std::string text) {
    if (!collect) throw Error(std::move(text));
    if (!message) {
      text_ = text;
      message = text_.c_str();
      tolerable_ = std::is_base_of_v<EVariantError, Error> || std::is_base_of_v<EConvertError, Error>;
      error_ = std::make_exception_ptr(Error(std::move(text)));
    }
    return false;
  }

  // An error that a routine beneath a computation raised, while it is being handled (in a
  // catch block): recorded as if the computation had reported it while collecting, raised
  // on otherwise. The run loop calls this for every computation (see Call).
  void Recover(const Exception& error, bool tolerable) {
    if (!collect) throw;
    if (message) return;
    text_ = error.Message();
    message = text_.c_str();
    tolerable_ = tolerable;
    error_ = std::current_exception();
  }

  // Whether NullOnCalcError may turn the recorded failure into null.
  bool Tolerable() const { return tolerable_; }
  // Whether the recorded failure is a variant error reported with a static text, which
  // Report can record again as it was.
  bool Reported() const { return message && tolerable_ && !error_ && message != text_.c_str(); }
  // Raises the recorded failure as it was reported.
  [[noreturn]] void Throw() const {
    if (error_) std::rethrow_exception(error_);
    throw EVariantError(message ? message : "");
  }
  void Clear() {
    message = nullptr;
    if (error_) error_ = nullptr;
  }

  // The value readers reporting a refused conversion here: false means the computation
  // must return at once, leaving the result register as it is.
  bool ReadReal(const Variant& v, double& out) { return v.TryAsReal(out) || Report(SInvalidVarCast); }
  bool ReadInteger(const Variant& v, int32_t& out) {
    return v.TryAsInteger(out) || Report(SInvalidVarCast);
  }
  bool ReadLogical(const Variant& v, bool& out) {
    return v.TryAsLogical(out) || Report(SInvalidVarCast);
  }
  bool ReadCurrency(const Variant& v, Currency& out) {
    return v.TryAsCurrency(out) || Report(SInvalidVarCast);
  }
  bool ReadText(const Variant& v, std::string& out) {
    return v.TryAsText(out) || Report(SInvalidVarCast);
  }

 private:
  bool tolerable_ = false;
  std::exception_ptr error_;  // the error to raise again; none for a reported variant error
  std::string text_;          // the text `message` points to, when it was made at the time
};

struct QUOR_EXPORT ExecContext {
  bool forceString = false;         // operators turn mixed operands into text
  const Bindings* source = nullptr;  // the fields of the current record, when bound
  int argc = 0;           // number of filled slots
  Variant slot[11];       // slot[1] .. slot[10]; slot[0] unused
  Variant result;         // null on entry
  VariantFailure failure;
  // Where the arguments are: the slots above, or, in the run loop, the item's operands in
  // place on the value stack (argv[0] is the first argument), which spares a copy of
  // every operand.
  Variant* argv = slot + 1;
  // The bounds of the run: a computation that may work long steps it as it goes, and
  // one that builds a text reserves the text's size first (see RunGuard).
  RunGuard guard;

  ExecContext() = default;
  ExecContext(const ExecContext&) = delete;
  ExecContext& operator=(const ExecContext&) = delete;

  // Argument `index`, counted from 1 in source order. A computation may also change it
  // in place (an operator turning an operand into text).
  const Variant& Arg(int index) const { return argv[index - 1]; }
  Variant& Slot(int index) { return argv[index - 1]; }
};

// Calls `fn` on the context's arguments into its result register, as the run loop does:
// what the routines beneath the computation raise reaches the failure record as if the
// computation had reported it there.
inline void Call(ExecContext& c, ExecFn fn) {
  c.result = Variant::Null();
  try {
    fn(c);
  } catch (const EVariantError& error) {
    c.failure.Recover(error, true);
  } catch (const EConvertError& error) {
    c.failure.Recover(error, true);
  } catch (const Exception& error) {
    c.failure.Recover(error, false);
  }
}

}  // namespace quor
