// SPDX-License-Identifier: MIT
// One way out of a computation: a failure, whether the computation reports it or a routine
// beneath it raises it, reaches the caller of a run through the context's failure record,
// with its text, whether NullOnCalcError may tolerate it, and the error to raise.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/function_registry.h"
#include "engine/compiler.h"
#include "engine/quor.h"
#include "engine/bindings.h"
#include "engine/run.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Fails(kind): fails as its argument says, the way a computation of an application does.
void Fails(ExecContext& c) {
  int32_t kind;
  if (!c.failure.ReadInteger(c.Arg(1), kind)) return;
  switch (kind) {
    case 1: c.failure.Raise<EConvertError>("not a number: " + std::to_string(kind)); return;
    case 2: c.failure.Raise<EZeroDivide>("divided: " + std::to_string(kind)); return;
    default: c.result = Variant::FromInteger(kind);
  }
}

void RegisterFails() {
  static const bool registered = [] {
    FunctionDef def;
    def.name = "Fails";
    def.args = "I";
    def.result = 'I';
    def.group = fnNumber;
    def.description = "Fails as told";
    def.paramNames = "Kind";
    def.compute = Fails;
    RegisterFunction(def);
    return true;
  }();
  (void)registered;
}

std::string ClassAndText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return "no error";
}

struct RunOutcome {
  std::string returned;  // the message Run returned, or "none"
  bool tolerable = false;
  std::string raised;    // what the record raises, as ClassAndText
};

// A source without fields.
struct NoFields : Bindings {
  int FieldSlot(const std::string&) override { return -1; }
  const Variant& FieldValue(int, Variant& scratch) const override { return scratch; }
};

Program CompileExpression(const std::string& text) {
  NoFields none;
  return CompileFor(text, none);
}

RunOutcome CollectedRun(const std::string& text) {
  Program program = CompileExpression(text);
  Frame frame;
  Variant result;
  RunOutcome o;
  const char* message = Run(program, frame, result, true);
  o.returned = message ? message : "none";
  if (message) {
    o.tolerable = frame.context.failure.Tolerable();
    o.raised = ClassAndText([&] { frame.context.failure.Throw(); });
  }
  return o;
}

TEST(Failures, EveryFailureOfAComputationEndsACollectingRunInTheRecord) {
  RegisterFails();
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const struct {
    const char* text;
    const char* message;
    bool tolerable;
    const char* raised;
  } kCases[] = {
      // Reported by the computation: a refused reading, a class of its own.
      {"'abc' * 2", "Invalid variant type conversion", true,
       "EVariantError: Invalid variant type conversion"},
      {"Fails(1)", "not a number: 1", true, "EConvertError: not a number: 1"},
      {"Fails(2)", "divided: 2", false, "EZeroDivide: divided: 2"},
      {"1 div 0", "Division by zero", false, "EDivByZero: Division by zero"},
      // Raised by a routine beneath the computation.
      {"StrToInt('x1')", "'x1' is not a valid integer value", true,
       "EConvertError: 'x1' is not a valid integer value"},
      {"Ln(0)", "Floating point division by zero", false,
       "EZeroDivide: Floating point division by zero"},
      // Computed by an operator's real kernel beside a constant, in the same record.
      {"1e308 * 10", "Floating point overflow", false, "EOverflow: Floating point overflow"},
      {"Pi / 0", "Floating point division by zero", false,
       "EZeroDivide: Floating point division by zero"},
      {"(Pi - Pi) / 0", "Invalid floating point operation", false,
       "EInvalidOp: Invalid floating point operation"},
      // The first failure is the one kept.
      {"StrToInt('a') + (1 div 0)", "'a' is not a valid integer value", true,
       "EConvertError: 'a' is not a valid integer value"},
      {"Fails(3)", "none", false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const RunOutcome o = CollectedRun(c.text);
    EXPECT_EQ(o.returned, c.message);
    EXPECT_EQ(o.tolerable, c.tolerable);
    EXPECT_EQ(o.raised, c.raised);
    // Not collecting, the run raises the same error at once.
    Program program = CompileExpression(c.text);
    Frame frame;
    Variant result;
    EXPECT_EQ(ClassAndText([&] { quor::Run(program, frame, result, false); }),
              *c.raised ? c.raised : "no error");
  }
}

// The component decides as before: what NullOnCalcError may tolerate becomes null (or an
// EQuorError with its text), every other failure keeps its class.
TEST(Failures, TheComponentToleratesOnlyWhatMayBeTolerated) {
  RegisterFails();
  TQuor quor;
  quor.SetExpression("Fails(1)");
  EXPECT_TRUE(quor.AsVariant().IsEmpty());
  quor.SetNullOnCalcError(false);
  EXPECT_EQ(ClassAndText([&] { quor.AsVariant(); }), "EQuorError: not a number: 1");
  for (bool tolerate : {true, false}) {
    quor.SetNullOnCalcError(tolerate);
    quor.SetExpression("Fails(2)");
    EXPECT_EQ(ClassAndText([&] { quor.AsVariant(); }), "EZeroDivide: divided: 2");
    quor.SetExpression("");
  }
}

// A descendant's Execute still sees an error that is not tolerated as an error of the
// base Execute, and may handle it there.
class ForgivingQuor : public TQuor {
 public:
  void Execute(Variant& result) override {
    try {
      TQuor::Execute(result);
    } catch (const EMathError&) {
      result = Variant::FromInteger(-1);
    }
  }
};

TEST(Failures, ADescendantCatchesWhatTheBaseExecuteRaises) {
  RegisterFails();
  ForgivingQuor quor;
  quor.SetExpression("Fails(2) + 1");
  EXPECT_EQ(quor.AsInteger(), -1);
  quor.SetExpression("Ln(0)");
  EXPECT_EQ(quor.AsInteger(), -1);
}

}  // namespace
}  // namespace quor
