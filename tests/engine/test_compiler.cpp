// SPDX-License-Identifier: MIT
// The compiler: programs of the grammar's levels, argument counts and syntax errors.

#include <gtest/gtest.h>

#include <string>

#include "engine/compiler.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using testing::ErrorOf;
using testing::FillPlanets;
using testing::ProgramText;

class Compiler : public ::testing::Test {
 protected:
  void SetUp() override {
    FillPlanets(ds, 3);
    quor.SetDataSet(&ds);
    quor.AddVariable("a", Variant::FromInteger(1));
    quor.AddVariable("b", Variant::FromInteger(2));
  }
  std::string Compile(const std::string& text) {
    quor.SetExpression(text);
    return ProgramText(quor);
  }
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  TQuor quor;
};

TEST_F(Compiler, ProgramsFollowPrecedence) {
  struct Case {
    const char* text;
    const char* program;
  } cases[] = {
      {"1+2*3", "1 2 3 * +"},
      {"(1+2)*3", "1 2 + 3 *"},
      {"Copy(Name,2,3)", "field:Name 2 3 Copy/SII"},
      {"not a = b", "var:a not var:b ="},
      {"-2*3", "2 neg 3 *"},
      {"Between(Planet,5,10) or Between(Planet,500,510)",
       "field:Planet 5 10 Between/RRR iftrue:10 field:Planet 500 510 Between/RRR or"},
      {"1-2-3", "1 2 - 3 -"},
      {"a > 1 and b < 2 or a", "var:a 1 > iffalse:8 var:b 2 < and var:a or"},
      {"7 div 2 mod 3", "7 2 div 3 mod"},
      {"-(-1)", "1 neg neg"},
      {"not not(True)", "-1 not/L not"},
      {"mod(7,2)", "7 2 mod/RR"},
      {"PI", "PI"},
      {"Date", "Date"},
      {"T.Date", "field:Date"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.program) << c.text;
}

// A descendant that takes over the steps sees each one, in the order of the grammar, for
// every operand and operator: o, a, e, r, s, t for the binary levels loosest first, u unary,
// c call, p primary, and N for each token read.
TEST_F(Compiler, ADescendantSeesEveryStep) {
  struct Tracing : TQuor {
    std::string trace;
    void ParseOr() override { trace += 'o'; TQuor::ParseOr(); }
    void ParseAnd() override { trace += 'a'; TQuor::ParseAnd(); }
    void ParseEquality() override { trace += 'e'; TQuor::ParseEquality(); }
    void ParseRelation() override { trace += 'r'; TQuor::ParseRelation(); }
    void ParseSum() override { trace += 's'; TQuor::ParseSum(); }
    void ParseTerm() override { trace += 't'; TQuor::ParseTerm(); }
    void ParseUnary() override { trace += 'u'; TQuor::ParseUnary(); }
    void ParseCall() override { trace += 'c'; TQuor::ParseCall(); }
    void ParsePrimary() override { trace += 'p'; TQuor::ParsePrimary(); }
    void NextToken() override { trace += 'N'; TQuor::NextToken(); }
  } tracing;
  tracing.AddVariable("a", Variant::FromInteger(1));
  struct Case {
    const char* text;
    const char* trace;
  } cases[] = {
      {"1", "NoaerstucpN"},
      {"1+2*3", "NoaerstucpNNtucpNNucpN"},
      {"-a*(1)", "NoaerstuNcpNNucpNoaerstucpNN"},
      {"a > 1 and not a or 2", "NoaerstucpNNstucpNNerstuNcpNNaerstucpN"},
      {"Max(1, 2) = 3", "NoaerstucNNoaerstucpNNoaerstucpNNNrstucpN"},
      {"Cond(a, 1, 2)", "NoaerstucNNoaerstucpNNoaerstucpNNoaerstucpNN"},
      {"PI", "NoaerstucN"},
  };
  for (const Case& c : cases) {
    tracing.trace.clear();
    tracing.SetExpression(c.text);
    EXPECT_EQ(tracing.trace, c.trace) << c.text;
  }
}

TEST_F(Compiler, EmptyExpressionIsAnEmptyProgram) {
  quor.SetExpression("1");
  quor.SetExpression("");
  EXPECT_TRUE(testing::ProgramEmpty(quor));
  EXPECT_TRUE(quor.Compiled());
}

struct NoFields : Bindings {
  int FieldSlot(const std::string&) override { return -1; }
  const Variant& FieldValue(int, Variant& scratch) const override { return scratch; }
};

// A text of nothing but the characters the tokenizer skips is no expression at all, as the
// empty text is: the empty program, whose value is the empty value and whose condition
// holds on every record.
TEST_F(Compiler, BlanksOnlyAreTheEmptyExpression) {
  for (const char* text : {" ", "  ", "\t", " \r\n\t "}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    quor.SetExpression("1");
    quor.SetExpression(text);
    EXPECT_EQ(quor.Expression(), text);  // kept as typed
    EXPECT_TRUE(testing::ProgramEmpty(quor));
    EXPECT_TRUE(quor.AsVariant().IsEmpty());
    EXPECT_TRUE(quor.AsBoolean());
    EXPECT_EQ(quor.AsString(), "");
    EXPECT_EQ(quor.CountRecords(), 3);
    NoFields none;
    EXPECT_TRUE(CompileFor(text, none).Empty());
  }
  // A blank beside anything else is skipped as ever.
  quor.SetExpression(" 1 ");
  EXPECT_EQ(quor.AsInteger(), 1);
}

TEST_F(Compiler, SyntaxErrorsWithPositions) {
  struct Case {
    const char* text;
    int position;
    const char* message;
  } cases[] = {
      {"1 2", 3, "Expression without end ..."},
      {"Copy('abc',1)", 13, "Missing comma."},
      {"Copy('abc',1,2,3)", 15, "Missing right parenthesis."},
      {"Year DateB", 10, "Missing left parenthesis."},
      {"((1)", 5, "Missing right parenthesis."},
      {"(1))", 4, "Expression without end ..."},
      {"1 = 1 = 1", 7, "Expression without end ..."},
      {"(1 < 2 < 3)", 8, "Missing right parenthesis."},
      {"not not True", 12, "Missing left parenthesis."},
      {"Date()", 5, "Expression without end ..."},
      // An operand is missing right after the token before it: one past the end for a
      // trailing operator. Functions without arguments are operands of their own.
      {"1 +", 4, "Missing operand."},
      {"1 >", 4, "Missing operand."},
      {"Planet >", 9, "Missing operand."},
      {"1 + * 2", 4, "Missing operand."},
      {"(,)", 2, "Missing operand."},
      {"+", 1, "Missing operand."},
      {"  * 2", 1, "Missing operand."},
      {"- -1", 2, "Missing operand."},
      {"not", 4, "Missing operand."},
      {"1 and", 6, "Missing operand."},
      {"1 or )", 5, "Missing operand."},
      {"(", 2, "Missing operand."},
      {"Max(1,", 7, "Missing operand."},
      {"Max(1,)", 7, "Missing operand."},
      {"Copy(,1,2)", 6, "Missing operand."},
      {"PI +", 5, "Missing operand."},
      {"Date -", 7, "Missing operand."},
      {"1 = :", 4, "Missing operand."},
  };
  for (const Case& c : cases) {
    quor.SetExpression("1");
    try {
      quor.SetExpression(c.text);
      ADD_FAILURE() << c.text << " compiled";
    } catch (const EQuorError& e) {
      EXPECT_EQ(e.Position(), c.position) << c.text;
      EXPECT_EQ(e.Message(), "Error in position " + std::to_string(c.position) + "  : " +
                                 c.message)
          << c.text;
    }
    // A failed assignment leaves nothing behind.
    EXPECT_EQ(quor.Expression(), "") << c.text;
    EXPECT_TRUE(testing::ProgramEmpty(quor)) << c.text;
  }
}

TEST_F(Compiler, ErrorsNameTheTokenTheyStoppedAt) {
  struct Case {
    const char* text;
    int position, start, length;
    const char* token;
  } cases[] = {
      {"1 2", 3, 3, 1, "2"},
      {"Copy('abc',1)", 13, 13, 1, ")"},
      {"Year DateB", 10, 6, 5, "DateB"},
      {"Max(1,", 7, 7, 0, ""},  // the end of the text
      {"1 + * 2", 4, 5, 1, "*"},  // the token that stands where the operand belongs
      {"1 + Abc_9x", 10, 5, 6, "Abc_9x"},
      {"1 + T.Radius", 12, 5, 8, "T.Radius"},
      {"1 + 'abc", 9, 5, 4, "'abc"},
      {"1 # 2", 3, 3, 1, "#"},
  };
  for (const Case& c : cases) {
    try {
      quor.SetExpression(c.text);
      ADD_FAILURE() << c.text << " compiled";
    } catch (const EQuorError& e) {
      EXPECT_EQ(e.Position(), c.position) << c.text;
      EXPECT_EQ(e.Start(), c.start) << c.text;
      EXPECT_EQ(e.Length(), c.length) << c.text;
      EXPECT_EQ(e.TokenText(), c.token) << c.text;
    }
  }
}

// and, or and Cond run only the operand they need. The right operand of and and or is
// skipped only where the operator would give the left value whatever it computes: the left
// value decides and the right one is logical (or fails). Otherwise all runs, as ever.
TEST_F(Compiler, AndOrAndCondRunOnlyTheBranchTheyNeed) {
  struct Case {
    const char* text;
    Variant qty;
    const char* outcome;
  };
  const Variant null = Variant::Null(), five = Variant::FromInteger(5);
  const Variant seven = Variant::FromInteger(7);
  const Case cases[] = {
      {"(qty-5) <> 0 and 10/(qty-5) > 0", five, "logical 0"},
      {"(qty-5) <> 0 and 10/(qty-5) > 0", seven, "logical -1"},
      {"Cond(qty <> 5, 10/(qty-5), 0) > 0", five, "logical 0"},
      {"Cond(qty <> 5, 10/(qty-5), 0) > 0", seven, "logical -1"},
      {"True or Between(qty,5,10)", null, "logical -1"},
      {"False or Between(qty,5,10)", null, "EQuorError: Invalid variant type conversion"},
      {"qty > 6 and qty < 8 or 1/0 > 0", seven, "logical -1"},
      {"qty > 6 and (qty < 6 and 1/0 > 0)", seven, "logical 0"},
      // The right operand may compute another kind: it runs and takes part.
      {"False and 5", null, "integer 0"},
      {"True or 5", null, "integer -1"},
      {"False and Null", null, "null "},
      {"False and qty", five, "integer 0"},
      {"False and 1/0", null, "EZeroDivide: Floating point division by zero"},
      // A left value that is no logical one decides nothing.
      {"0 and 1/0 > 0", null, "EZeroDivide: Floating point division by zero"},
      {"-1 or 1/0 > 0", null, "EZeroDivide: Floating point division by zero"},
      // The call forms, left to right.
      {"and(True, False, 1/0 > 0, True, True, True)", null, "logical 0"},
      {"or(False, qty = 5, 1/0 > 0, False, False, False)", five, "logical -1"},
      {"or(False, qty = 5, 1/0 > 0, False, False, False)", seven,
       "EZeroDivide: Floating point division by zero"},
      {"and(False, True, True, True, True, 5)", null, "integer 0"},
      {"or(True, 5, 1/0 > 0, True, True, True)", null,
       "EZeroDivide: Floating point division by zero"},
      {"and(True, True, True, True, True, True)", null, "logical -1"},
      // Cond picks by the condition as it always did, and runs that branch only.
      {"Cond(False, 1/0, 'b')", null, "text b"},
      {"Cond(True, 'a', 1/0)", null, "text a"},
      {"Cond(1, 'a', 1/0)", null, "text a"},
      {"Cond(0, 1/0, qty)", seven, "integer 7"},
      {"Cond(qty > 6, qty > 1 and 1/0 > 0, True)", five, "logical -1"},
      {"Cond(qty > 6, qty > 9 and 1/0 > 0, True) and 1/0 > 0", seven, "logical 0"},
      {"Cond(Cond(qty = 5, False, True), 1/0, Cond(qty = 5, 'five', 1/0))", five, "text five"},
      // A choice is logical only where both branches are.
      {"False and Cond(qty = 5, 5, True)", five, "integer 0"},
      {"False and Cond(qty = 5, 5, qty > 1)", five, "integer 0"},
      {"False and Cond(qty = 5, True, qty > 1)", five, "logical 0"},
      {"True or Cond(qty = 5, 1/0 > 0, qty > 1)", five, "logical -1"},
      {"True or Cond(qty = 5, 1/0, 2)", five, "EZeroDivide: Floating point division by zero"},
      {"False and (False and 5)", null, "integer 0"},
      {"False and (True or False)", null, "logical 0"},
      {"Cond(Null, 1, 2)", null, "EQuorError: Invalid variant type conversion"},
      {"Cond('x', 1, 2)", null, "EQuorError: Invalid variant type conversion"},
      {"Cond(True, 1/0, 2)", null, "EZeroDivide: Floating point division by zero"},
  };
  for (const Case& c : cases) {
    TQuor q;
    q.AddVariable("qty", c.qty);
    q.SetNullOnCalcError(false);
    q.SetExpression(c.text);
    std::string outcome;
    const std::string error = ErrorOf([&] {
      const Variant v = q.AsVariant();
      outcome = std::string(VarTypeName(v.Type())) + " " +
                (v.IsNull() ? std::string() : v.AsText());
    });
    EXPECT_EQ(error.empty() ? outcome : error, c.outcome) << c.text << " with qty " <<
        (c.qty.IsNull() ? std::string("null") : c.qty.AsText());
  }
}

TEST_F(Compiler, JumpsOfAndOrAndCond) {
  struct Case {
    const char* text;
    const char* program;
  } cases[] = {
      // The jump goes where the operator's value is left: past the operator.
      {"a > 1 and b < 2", "var:a 1 > iffalse:8 var:b 2 < and"},
      {"a > 1 or b", "var:a 1 > var:b or"},  // b may be any kind: no jump
      {"Cond(a > 1, 'x', b)", "var:a 1 > Cond/L iffalse:8 pop x jump:10 pop var:b"},
      {"and(a > 1, b, b > 1, True, True, True)",
       "var:a 1 > var:b and iffalse:19 var:b 1 > and iffalse:19 -1 and iffalse:19 -1 and "
       "iffalse:19 -1 and"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.program) << c.text;
}

TEST_F(Compiler, LocaleCommaMakesOneArgument) {
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.DecimalSeparator = ',';
  ScopedFormatSettings comma(fs);
  quor.SetUseDecimalSeparator(true);
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("Max(1,5)"); }),
            "EQuorError: Error in position 8  : Missing comma.");
}

TEST_F(Compiler, DeepNestingFailsCleanly) {
  const int depth = 50000;
  for (const auto& [open, close] : {std::pair{"(", ")"}, {"-(", ")"}, {"not(", ")"},
                                    {"Abs(", ")"}}) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    try {
      quor.SetExpression(text);
      ADD_FAILURE() << open << " nesting compiled";
    } catch (const EQuorError& e) {
      EXPECT_NE(e.Message().find("Expression nested too deeply"), std::string::npos);
      EXPECT_GT(e.Position(), 0);
    }
  }
  // Nesting within the limit compiles and runs.
  std::string text;
  for (int i = 0; i < 500; ++i) text += "(";
  text += "2";
  for (int i = 0; i < 500; ++i) text += ")*3";
  quor.SetExpression(text);
  EXPECT_EQ(quor.AsVariant().Type(), VarType::Real);  // 2*3^500 outgrows 32 bits
}

TEST_F(Compiler, ManyPendingOperandsOverflowTheStack) {
  // A sum nested 101 levels deep to the right holds 101 operands at once.
  std::string text;
  for (int i = 0; i < 100; ++i) text += "1+(";
  text += "1";
  text += std::string(100, ')');
  quor.SetExpression(text);
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), "EVariantStackError: Quor Stack overflow");
  // Every path meets an instruction at the same depth: a branch that would overflow fails
  // as before, whether a jump would skip it or not, and one before it still runs first.
  const std::string deep = text;
  for (const std::string& around :
       {"False and (" + deep + " > 0)", "True or " + deep + " > 0", "Cond(True, 1, " + deep + ")",
        "Cond(False, " + deep + ", 1)", "1 > 0 and (2 > 1 or " + deep + " > 0)"}) {
    quor.SetExpression(around);
    EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), "EVariantStackError: Quor Stack overflow")
        << around;
  }
  quor.SetExpression("1/0 > 0 and (" + deep + " > 0)");
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), "EZeroDivide: Floating point division by zero");
  text = "1";
  for (int i = 0; i < 99; ++i) text = "1+(" + text + ")";
  quor.SetExpression(text);
  EXPECT_EQ(quor.AsInteger(), 100);
  // Just within the limit, the skipped branch leaves the value that decided.
  quor.SetExpression("Cond(False, " + text + ", 7)");
  EXPECT_EQ(quor.AsInteger(), 7);
}

}  // namespace
}  // namespace quor
