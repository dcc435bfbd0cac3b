// SPDX-License-Identifier: MIT
// The component: result readers, error reporting, variables, integration, the lifetime of
// its links.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using testing::ErrorOf;
using testing::FillPlanets;

// Takes one TQuor, new for every test, from text to value. SetExpression compiles the text; the
// readers calculate on request and convert the outcome. Errors are compared as text, since ErrorOf
// returns the exception's class and message. When an error shows depends on its kind: a bad
// literal fails the assignment, while a failed conversion in an operator is hidden or raised as
// NullOnCalcError says. Later tests change the variables and the dataset under a compiled program
// and check whether it survives.
class Quor : public ::testing::Test {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TQuor quor;
};

TEST_F(Quor, Defaults) {
  EXPECT_EQ(quor.Expression(), "");
  EXPECT_TRUE(quor.EnableDataSet());
  EXPECT_TRUE(quor.ForceString());
  EXPECT_EQ(quor.DataSet(), nullptr);
  EXPECT_FALSE(quor.UseDecimalSeparator());
  EXPECT_TRUE(quor.NullOnCalcError());
  EXPECT_EQ(quor.FilterCursor(), -11);
  EXPECT_EQ(quor.CalcField(), nullptr);
}

TEST_F(Quor, EmptyExpressionReaders) {
  EXPECT_TRUE(quor.AsBoolean());
  EXPECT_EQ(quor.AsFloat(), 0.0);
  EXPECT_EQ(quor.AsInteger(), 0);
  EXPECT_EQ(quor.AsString(), "");
  EXPECT_TRUE(quor.AsVariant().IsEmpty());
}

TEST_F(Quor, ReadersConvertTheResult) {
  // Dates count days from 30.12.1899, so 2.1.1900 is 3 and noon adds 0.5. The literal is read day
  // first even under US settings.
  quor.SetExpression("{2.1.1900 12:00}");
  EXPECT_DOUBLE_EQ(quor.AsDateTime(), 3.5);
  EXPECT_DOUBLE_EQ(quor.AsFloat(), 3.5);
  EXPECT_EQ(quor.AsInteger(), 4);  // ties to even
  quor.SetExpression("Null");
  EXPECT_FALSE(quor.AsBoolean());
  EXPECT_EQ(quor.AsString(), "");
  EXPECT_EQ(quor.AsInteger(), 0);
  EXPECT_TRUE(quor.AsVariant().IsNull());
  // A reader's own conversion fails whatever NullOnCalcError says.
  quor.SetExpression("'abc'");
  EXPECT_EQ(ErrorOf([&] { quor.AsFloat(); }), "EVariantError: Invalid variant type conversion");
}

TEST_F(Quor, ConversionErrorsFollowNullOnCalcError) {
  quor.SetExpression("'abc' * 2");
  EXPECT_TRUE(quor.AsVariant().IsEmpty());
  quor.SetNullOnCalcError(false);
  try {
    quor.AsVariant();
    FAIL();
  } catch (const EQuorError& e) {
    EXPECT_EQ(e.Message(), "Invalid variant type conversion");
    EXPECT_EQ(e.Position(), 0);
  }
}

TEST_F(Quor, ArithmeticErrorsAlwaysReachTheCaller) {
  // NullOnCalcError hides failed conversions but not a division by zero, so both settings must
  // give the same errors, for real and integer division alike.
  for (bool tolerate : {true, false}) {
    quor.SetNullOnCalcError(tolerate);
    quor.SetExpression("1/0");
    EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),
              "EZeroDivide: Floating point division by zero");
    quor.SetExpression("1 div 0");
    EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), "EDivByZero: Division by zero");
    quor.SetExpression("");
  }
}

TEST_F(Quor, LiteralConversionErrorsReachTheAssignment) {
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("{31.2.2000}"); }),
            "EConvertError: '31.2.2000' is not a valid date and time");
  EXPECT_EQ(quor.Expression(), "");
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("2 * 1e"); }),
            "EConvertError: '1e' is not a valid floating point value");
  EXPECT_EQ(quor.Expression(), "");
}

TEST_F(Quor, Variables) {
  EXPECT_EQ(quor.AddVariable("X", Variant::FromInteger(1)), 0);
  // Names match whatever their case. The refused variable takes no place in the list, so Y gets
  // index 1 below.
  EXPECT_EQ(ErrorOf([&] { quor.AddVariable("x", Variant::FromInteger(2)); }),
            "EQuorError: Duplicate variable \"x\"");
  quor.SetExpression("X*2");
  EXPECT_EQ(quor.AsInteger(), 2);
  // A new value leaves the program compiled, and the next reading picks it up: 5 * 2 = 10. Adding
  // a variable, as with Y below, drops the program.
  quor.SetVariable(0, Variant::FromInteger(5));
  EXPECT_TRUE(quor.Compiled());
  EXPECT_EQ(quor.AsInteger(), 10);
  EXPECT_EQ(quor.AddVariable("Y", Variant::FromText("y")), 1);
  EXPECT_FALSE(quor.Compiled());
  EXPECT_EQ(quor.VariableCount(), 2);
  EXPECT_EQ(quor.VariableName(1), "Y");
  EXPECT_EQ(quor.VariableIndex("y"), 1);
  EXPECT_EQ(quor.VariableIndex("z"), -1);
  EXPECT_EQ(quor.GetVariable(1).AsText(), "y");
  EXPECT_EQ(ErrorOf([&] { quor.GetVariable(2); }), "EListError: List index out of bounds (2)");
  EXPECT_EQ(ErrorOf([&] { quor.SetVariable(-1, Variant()); }),
            "EListError: List index out of bounds (-1)");
  EXPECT_EQ(ErrorOf([&] { quor.VariableName(5); }), "EListError: List index out of bounds (5)");
  // An empty variable fails in an operator.
  quor.SetVariable(0, Variant());
  EXPECT_TRUE(quor.AsVariant().IsEmpty());
  quor.SetNullOnCalcError(false);
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), "EQuorError: Invalid variant operation");
}

TEST_F(Quor, CompileFailureInsideCalculateRepeats) {
  quor.AddVariable("x", Variant::FromInteger(1));
  quor.SetExpression("x + 1");
  // The text stays but its x is gone, so the next reader compiles again and fails. The second
  // round shows that a failed compile does not pass for a finished one; nor does it empty the
  // text, as a failed SetExpression does.
  quor.ClearVariables();
  quor.SetNullOnCalcError(false);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),
              "EQuorError: Error in position 1  : Unknown identifier \"x\"");
  EXPECT_EQ(quor.Expression(), "x + 1");
  quor.AddVariable("X", Variant::FromInteger(41));
  EXPECT_EQ(quor.AsInteger(), 42);
}

TEST_F(Quor, TrailingTextEmptiesTheExpression) {
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("1 2"); }),
            "EQuorError: Error in position 3  : Expression without end ...");
  EXPECT_EQ(quor.Expression(), "");
  EXPECT_TRUE(quor.AsBoolean());
}

TEST_F(Quor, LeftoverValuesAreAnError) {
  // The call form of and combines all its arguments.
  quor.SetExpression("and(True,True,True,True,True,False)");
  EXPECT_FALSE(quor.AsBoolean());
  quor.SetExpression("or(0,1,2,4,8,16)");
  EXPECT_EQ(quor.AsInteger(), 31);
  // A subclass that leaves values behind meets the leftover check.
  struct TwoValues : TQuor {
    // Emitting the constant does not move past its token, so the base method emits it again. The 5
    // lands on the stack twice with no operator to join the two, and Calculate raises the error
    // although NullOnCalcError is on.
    void ParsePrimary() override {
      if (CurrentToken().kind == TokenKind::Constant) EmitOperand();  // a second value
      TQuor::ParsePrimary();
    }
  } two;
  two.SetExpression("5");
  Variant result;
  EXPECT_EQ(ErrorOf([&] { two.Calculate(result); }),
            "EQuorError: QuorPostFix error : FStack.Top = 1");
}

TEST_F(Quor, Integral) {
  // A step count of 0 stands for 1000 steps. Samples are taken at the left edge of each step, so
  // the sum is 332833500 / 10^9 = 0.3328335, a little under the exact 1/3.
  EXPECT_NEAR(quor.Integral("X*X", "X", 0, 1, 0), 0.3328335, 1e-12);
  EXPECT_EQ(quor.VariableIndex("X"), 0);  // added, and kept
  EXPECT_EQ(quor.Integral("X*X", "X", 1, 1, 10), 0.0);
  // Bounds in descending order give 0 before the text is compiled, so its errors do not show.
  EXPECT_EQ(quor.Integral("this does not compile", "X", 2, 1, 10), 0.0);
  // Two steps of width 1 sample X at 1 and 2: 1 + 2 = 3, where the exact area is 4.
  EXPECT_NEAR(quor.Integral("X", "X", 1, 3, 2), 3.0, 1e-12);
  EXPECT_NEAR(quor.Integral("X*Sin(X)+2/X", "X", 5, 10, 1000), 11.6123, 5e-5);
  // A sample without a value counts as 0; an arithmetic error ends it all.
  EXPECT_NEAR(quor.Integral("Real(Copy('1x', 1, X + 1))", "X", 0, 2, 2), 1.0, 1e-12);
  EXPECT_EQ(ErrorOf([&] { quor.Integral("1/X", "X", 0, 1, 4); }),
            "EZeroDivide: Floating point division by zero");
  EXPECT_EQ(ErrorOf([&] { quor.Integral("Y*2", "X", 0, 1, 4); }),
            "EQuorError: Error in position 1  : Unknown identifier \"Y\"");
}

TEST_F(Quor, RemovedDatasetIsNotReadThroughStaleLinks) {
  auto* ds = new TDataSet;
  FillPlanets(*ds, 3);
  quor.SetDataSet(ds);
  quor.SetExpression("Planet + 1");
  EXPECT_EQ(quor.AsInteger(), 2);
  // The program is linked to a field that goes with the dataset, so the component has to let go of
  // both the dataset and the program here.
  delete ds;
  EXPECT_EQ(quor.DataSet(), nullptr);
  EXPECT_FALSE(quor.Compiled());
  quor.SetNullOnCalcError(false);
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),
            "EQuorError: Error in position 6  : Unknown identifier \"Planet\"");
  // Running the old program directly finds nothing to run.
  Variant result = Variant::FromInteger(9);
  // Execute does not compile first, as the readers do. The 9 put in beforehand shows that the
  // result is set to Empty, not left untouched.
  quor.Execute(result);
  EXPECT_TRUE(result.IsEmpty());
}

TEST_F(Quor, SwitchingDatasetsKeepsTheProgramUntilRecompiled) {
  TDataSet a, b;
  FillPlanets(a, 3);
  FillPlanets(b, 3);
  // With a on planet 1 and b on planet 3, the value read tells which dataset the program is linked
  // to.
  b.Last();
  quor.SetDataSet(&a);
  quor.SetExpression("Planet");
  quor.SetDataSet(&b);
  EXPECT_EQ(quor.AsInteger(), 1);  // still linked to a's field
  quor.SetExpression("Planet * 1");
  EXPECT_EQ(quor.AsInteger(), 3);
}

TEST_F(Quor, OwnerFreesTheComponent) {
  TComponent owner;
  auto* child = new TQuor(&owner);
  child->SetExpression("1");
  EXPECT_EQ(owner.ComponentCount(), 1);
}

}  // namespace
}  // namespace quor
