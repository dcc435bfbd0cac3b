// The compiler: programs of the grammar's levels, argument counts and syntax errors.

#include <gtest/gtest.h>

#include <string>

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
       "field:Planet 5 10 Between/RRR field:Planet 500 510 Between/RRR or"},
      {"1-2-3", "1 2 - 3 -"},
      {"a > 1 and b < 2 or a", "var:a 1 > var:b 2 < and var:a or"},
      {"7 div 2 mod 3", "7 2 div 3 mod"},
      {"-(-1)", "1 neg neg"},
      {"not not(True)", "-1 not/L not"},
      {"mod(7,2)", "7 2 mod/RR"},
      {"PI", "PI"},
      {"Date", "Date"},
      {"T.Date", "field:Date"},
      {"  ", "eof"},  // blanks only: no operator lacks an operand, and the end computes null
  };
  for (const Case& c : cases) EXPECT_EQ(Compile(c.text), c.program) << c.text;
}

TEST_F(Compiler, EmptyExpressionIsAnEmptyProgram) {
  quor.SetExpression("1");
  quor.SetExpression("");
  EXPECT_TRUE(testing::ProgramEmpty(quor));
  EXPECT_TRUE(quor.Compiled());
}

TEST_F(Compiler, BlanksOnlyComputeNull) {
  quor.SetExpression("  ");
  EXPECT_TRUE(quor.AsVariant().IsNull());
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
  text = "1";
  for (int i = 0; i < 99; ++i) text = "1+(" + text + ")";
  quor.SetExpression(text);
  EXPECT_EQ(quor.AsInteger(), 100);
}

}  // namespace
}  // namespace quor
