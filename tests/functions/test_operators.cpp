// SPDX-License-Identifier: MIT
// Operators, comparisons, Between, BetweenStrings, Cond and the conversion functions,
// computed end to end through a component.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/quor.h"
#include "functions/operators.h"
#include "rtl/random.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

// "KIND VALUE": logical values as True/False, texts quoted, numbers in the US form.
std::string Describe(const Variant& v) {
  // The kind comes first so that a test can tell integer 2 from real 2.
  std::string out = VarTypeName(v.Type());
  // Written out here because True turned into text reads -1, as the String(True) case shows.
  if (v.Type() == VarType::Logical) return out + (v.RawLogical() ? " True" : " False");
  if (v.IsText()) return out + " '" + std::string(v.RawText()) + "'";
  // Null and the empty value have nothing to print, so their kind stands alone.
  if (!v.IsNull() && !v.IsEmpty()) out += " " + v.AsText();
  return out;
}

// Gives the tests one component with variables of the kinds and limits they need. Eval and ErrorOf
// turn an outcome into text, so that a table can list expression and outcome side by side.
// GoogleTest builds a new fixture for each test, so a setting changed in one does not reach the
// next.
class Operators : public ::testing::Test {
 protected:
  void SetUp() override {
    // Otherwise conversion and variant errors would become the empty value and ErrorOf could not
    // see them.
    quor.SetNullOnCalcError(false);
    quor.AddVariable("e", Variant());                      // the empty value
    // Currency counts ten-thousandths, so 15000 is 1.5.
    quor.AddVariable("c", Variant::FromCurrency(15000));   // 1.5 as currency
    quor.AddVariable("d", Variant::FromDate(EncodeDate(2000, 1, 1)));
    // The limits come in as variables because a literal of ten digits is read as a real.
    quor.AddVariable("i", Variant::FromInteger(2147483647));
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be one either.
    quor.AddVariable("m", Variant::FromInteger(-2147483647 - 1));
  }
  std::string Eval(const std::string& text) {
    quor.SetExpression(text);
    return Describe(quor.AsVariant());
  }
  // Both calls stand inside the try, so an error counts whether it comes from setting the
  // expression or from computing it.
  std::string ErrorOf(const std::string& text) {
    try {
      quor.SetExpression(text);
      quor.AsVariant();
    } catch (const Exception& e) {
      return std::string(e.ClassName()) + ": " + e.Message();
    }
    return "no error";
  }
  // Declared before the component, so the US settings are in place when it is built and stay until
  // it is destroyed.
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TQuor quor;
};

// The result is in the form of Describe, or "class: message" where the test uses ErrorOf.
struct Case {
  const char* text;
  const char* result;
};

// Integer sums and products turn real once they leave 32 bits, but -m stays an integer with its
// value unchanged. True counts as -1, so True + 1 is 0. Division with div cuts toward zero and mod
// takes the sign of the left operand: -7 = -3 * 2 - 1. Real operands of div are rounded first, so
// 7.6 div 2 is 8 div 2. Null wins over a zero divisor.
TEST_F(Operators, Arithmetic) {
  const Case cases[] = {
      {"2 + 3", "integer 5"},
      {"2147483647 + 1", "real 2147483648"},  // ten digits: a real literal
      {"i + 1", "real 2147483648"},
      {"i + 0", "integer 2147483647"},
      {"m - 1", "real -2147483649"},
      {"65536 * 65536", "real 4294967296"},
      {"7 / 2", "real 3.5"},
      {"6 / 3", "real 2"},
      {"1.5 * 2", "real 3"},
      {"7 div 2", "integer 3"},
      {"-7 div 2", "integer -3"},
      {"-7 mod 2", "integer -1"},
      {"7.6 div 2", "integer 4"},
      {"'5' - '3'", "real 2"},
      {"True + 1", "integer 0"},
      {"True + True", "real -2"},
      {"Null + 1", "null"},
      {"1 * Null", "null"},
      {"Null div 0", "null"},
      {"-True", "integer 1"},
      {"-'2'", "real -2"},
      {"-Null", "null"},
      {"-m", "integer -2147483648"},
      {"m mod -1", "integer 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
}

// Forcing strings is on until the test turns it off. A number beside a text then becomes text, so
// '10' > 9 compares '10' with '9' and is false. Null still makes the sum null.
TEST_F(Operators, TextAndForceString) {
  const Case forced[] = {
      {"'ab' + 'cd'", "text 'abcd'"},
      {"'ab' + 1", "text 'ab1'"},
      {"1 + 'ab'", "text '1ab'"},
      {"'a' + True", "text 'a-1'"},
      {"'a' + 2.5", "text 'a2.5'"},
      {"'a' + Null", "null"},
      {"'10' > 9", "logical False"},
      {"d = '1/1/2000'", "logical True"},
  };
  for (const Case& c : forced) EXPECT_EQ(Eval(c.text), c.result) << c.text;
  EXPECT_EQ(ErrorOf("e + 'a'"), "no error");  // the empty value beside a text is empty text
  EXPECT_EQ(Eval("e + 'a'"), "text 'a'");

  // Now a text beside a number is converted to a number, so '10' > 9 is true and 'ab' + 1 fails.
  // Two texts are still joined.
  quor.SetForceString(false);
  const Case plain[] = {
      {"'2' + 1", "real 3"},
      {"'10' > 9", "logical True"},
      {"'ab' + 'cd'", "text 'abcd'"},
  };
  for (const Case& c : plain) EXPECT_EQ(Eval(c.text), c.result) << c.text;
  EXPECT_EQ(ErrorOf("'ab' + 1"), "EQuorError: Invalid variant type conversion");
}

// A chain of + gives, step by step from the left, what the operator gives on two operands,
// whatever the kinds that meet, and leaves its operands as they were: the variable that
// starts it, and the constants, which the next calculation reads again.
TEST_F(Operators, ChainsOfPlusGiveWhatTheOperatorGivesStepByStep) {
  quor.AddVariable("t", Variant::FromText("abc"));
  const struct {
    const char* text;
    Variant value;
  } operands[] = {
      {"t", Variant::FromText("abc")},        {"'xy'", Variant::FromText("xy")},
      {"1", Variant::FromInteger(1)},         {"2.5", Variant::FromReal(2.5)},
      {"True", Variant::FromLogical(true)},   {"c", Variant::FromCurrency(15000)},
      {"d", Variant::FromDate(EncodeDate(2000, 1, 1))},
      {"e", Variant()},                       {"''", Variant::FromText("")},
      {"Null", Variant::Null()},
  };
  constexpr int kKinds = sizeof operands / sizeof operands[0];
  // Every chain of three operands, and long chains of texts with other kinds among them.
  std::vector<std::vector<int>> chains;
  // Ten operands in three places give 1000 chains.
  for (int a = 0; a < kKinds; ++a)
    for (int b = 0; b < kKinds; ++b)
      for (int c = 0; c < kKinds; ++c) chains.push_back({a, b, c});
  for (int start : {0, 1, 2}) {
    std::vector<int> chain;
    // Positions 3, 10, 17 and so on take one of operands 2 to 6, the others alternate between two
    // neighbours. Start 0 begins with t + 'xy' + t + c + t.
    for (int i = 0; i < 3000; ++i) chain.push_back(i % 7 == 3 ? 2 + i % 5 : start + i % 2);
    chains.push_back(chain);
  }
  for (bool force : {true, false}) {
    quor.SetForceString(force);
    for (const std::vector<int>& chain : chains) {
      std::string text = operands[chain[0]].text;
      Variant expected = operands[chain[0]].value;
      // Holds the first error. Later operands still lengthen the text but are no longer computed,
      // as the component also stops at its first error.
      std::string failure;
      for (size_t i = 1; i < chain.size(); ++i) {
        text += std::string(" + ") + operands[chain[i]].text;
        Variant right = operands[chain[i]].value;
        try {
          if (failure.empty()) {
            // Done at each step and not once for the chain: 1 + 2.5 + 'xy' first adds to 3.5 and
            // only then becomes text. The right operand is a copy, so the table keeps its values
            // for the next chain.
            if (force) CoerceToString(expected, right);
            expected = OperatorPlus(expected, right);
          }
        } catch (const Exception& e) {
          // The component reports these failures as EQuorError, so only the message is taken from
          // the error of the direct call.
          failure = std::string("EQuorError: ") + e.Message();
        }
      }
      // Cut to 60 characters, since a chain of 3000 operands would flood the output.
      SCOPED_TRACE((force ? "forced: " : "plain: ") + text.substr(0, 60));
      if (!failure.empty()) {
        EXPECT_EQ(ErrorOf(text), failure);
        continue;
      }
      for (int run = 0; run < 2; ++run) {
        quor.SetExpression(text);
        const Variant result = quor.AsVariant();
        EXPECT_TRUE(result.SameAs(expected)) << Describe(result).substr(0, 60) << " instead of "
                                             << Describe(expected).substr(0, 60);
        // Puts another expression in between, so that the second run does not merely set the same
        // text again.
        quor.SetExpression("");
      }
      // A chain that appended to its first operand in place would leave a longer text in t.
      EXPECT_EQ(Describe(quor.GetVariable(quor.VariableIndex("t"))), "text 'abc'");
    }
  }
}

// Two logical values give a logical one; with a number involved the operators work on bits. True
// is -1, with all bits set, so True and 1 gives 1. 6 and 3 is 110 and 011, which gives 010 = 2.
TEST_F(Operators, LogicalAndBitwise) {
  const Case cases[] = {
      {"True and 1", "integer 1"},
      {"True and False", "logical False"},
      {"True or False", "logical True"},
      {"6 and 3", "integer 2"},
      {"6 or 3", "integer 7"},
      {"2.5 or 0", "integer 2"},
      {"Null and True", "null"},
      {"not True", "logical False"},
      {"not(0)", "logical True"},
      {"not 5 = False", "logical True"},
      {"xor(True, False)", "null"},  // no computation of its own
      {"and(1 > 0, 2 > 1, True, True, True, 3 > 2)", "logical True"},
      {"or(False, False, False, False, False, 1 = 1)", "logical True"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
}

// Comparing with Null gives a logical value, not null: Null equals itself and sorts below the
// other values tried here. True compares as -1, so 1 = True is false. Texts compare by byte, which
// puts 'B' (66) before 'a' (97).
TEST_F(Operators, Comparisons) {
  const Case cases[] = {
      {"Null = Null", "logical True"},
      {"Null < 0", "logical True"},
      {"'a' <> Null", "logical True"},
      {"Null >= 'a'", "logical False"},
      {"2 < 10", "logical True"},
      {"2.5 >= 2.5", "logical True"},
      {"1 = True", "logical False"},
      {"-1 = True", "logical True"},
      {"'abc' < 'abd'", "logical True"},
      {"'ab' < 'abc'", "logical True"},
      {"'B' < 'a'", "logical True"},
      {"'\xE1' > 'z'", "logical True"},  // bytes compare unsigned
      {"False < True", "logical True"},
      {"d < {2.1.2000}", "logical True"},
      {"d = {1.1.2000}", "logical True"},
      {"c = 1.5", "logical True"},
      {"c > 1", "logical True"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
}

// A date plus or minus a number stays a date, while the difference of two dates is a real number
// of days. Currency divided by a number stays currency, but dividing by currency gives a real. In
// c div 1 the 1.5 is rounded to 2 first.
TEST_F(Operators, DatesAndCurrency) {
  const Case cases[] = {
      {"d + 1 = {2.1.2000}", "logical True"},
      {"{3.1.2000} - d", "real 2"},
      {"d - 1 = {31.12.1999}", "logical True"},
      {"Real(d * 1)", "real 36526"},
      {"c + 1", "currency 2.5"},
      {"c - c", "currency 0"},
      {"c * c", "currency 2.25"},
      {"c * 2", "currency 3"},
      {"c / 2", "currency 0.75"},
      {"3 / c", "real 2"},
      {"c / c", "real 1"},
      {"-c", "currency -1.5"},
      {"c div 1", "integer 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
  quor.SetExpression("d + 1");
  // The comparisons in the table give only a logical value, so the kind of the result is checked
  // separately.
  EXPECT_EQ(quor.AsVariant().Type(), VarType::Date);
  quor.SetExpression("d - 1");
  EXPECT_EQ(quor.AsVariant().Type(), VarType::Date);
  quor.SetExpression("-d");
  EXPECT_EQ(quor.AsVariant().Type(), VarType::Date);
}

// Negation is exact over the currency range but for its smallest value, which has no
// opposite: that fails as every other currency overflow does.
TEST_F(Operators, CurrencyNegationAtTheEndsOfTheRange) {
  quor.AddVariable("cmin", Variant::FromCurrency(std::numeric_limits<Currency>::min()));
  quor.AddVariable("cmax", Variant::FromCurrency(std::numeric_limits<Currency>::max()));
  // Adding 1.5 to the smallest value gives -922337203685476.0808, whose opposite fits again.
  const Case cases[] = {
      {"-cmax", "currency -922337203685477.5807"},
      {"-(-cmax)", "currency 922337203685477.5807"},
      {"-(cmin + c)", "currency 922337203685476.0808"},
      {"-(-c)", "currency 1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
  // The opposite would be 922337203685477.5808, one ten-thousandth above the largest currency
  // value.
  EXPECT_EQ(ErrorOf("-cmin"), "EOverflow: Floating point overflow");
  EXPECT_EQ(ErrorOf("-(-(-cmin))"), "EOverflow: Floating point overflow");
  EXPECT_EQ(ErrorOf("cmin - c"), "EOverflow: Floating point overflow");
  // An overflow is no conversion error: it is not turned into the empty value.
  quor.SetNullOnCalcError(true);
  EXPECT_EQ(ErrorOf("-cmin"), "EOverflow: Floating point overflow");
}

// Between includes both bounds and does not swap them, so Between(5, 6, 1) is false.
// BetweenStrings ignores case, unlike the comparison operators: by bytes 'b' would lie above 'C'.
// Integer rounds halves to the even neighbour.
TEST_F(Operators, RangeChoiceAndConversions) {
  const Case cases[] = {
      {"Between(5, 1, 5)", "logical True"},
      {"Between(5, 6, 1)", "logical False"},
      {"Between('2', 1, 3)", "logical True"},
      {"BetweenStrings('b', 'A', 'C')", "logical True"},
      {"BetweenStrings('ab', 'AB', 'ab')", "logical True"},
      {"BetweenStrings('d', 'A', 'C')", "logical False"},
      {"BetweenStrings(5, 1, 9)", "logical True"},
      {"Cond(1 > 0, 'yes', 'no')", "text 'yes'"},
      {"Cond(0, 1, 2.5)", "real 2.5"},
      {"Cond(Null = Null, Null, 1)", "null"},
      {"Integer('3')", "integer 3"},
      {"Integer(2.5)", "integer 2"},
      {"Integer(3.5)", "integer 4"},
      {"Integer(-2.5)", "integer -2"},
      {"Real({2.1.1900})", "real 3"},
      {"Real(7)", "real 7"},
      {"String(True)", "text '-1'"},
      {"String(12)", "text '12'"},
      {"Boolean(7)", "logical True"},
      {"Boolean(0)", "logical False"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
}

// The empty value fails even beside Null and even when compared with itself. Division by zero has
// three outcomes: EZeroDivide for 1 / 0, EInvalidOp for 0 / 0 and EDivByZero for div and mod,
// where a divisor of 0.4 has been rounded to 0. The quotient of m div -1 would be 2147483648,
// which no integer holds.
TEST_F(Operators, Failures) {
  const Case cases[] = {
      {"e + 1", "EQuorError: Invalid variant operation"},
      {"Null + e", "EQuorError: Invalid variant operation"},
      {"e = e", "EQuorError: Invalid variant operation"},
      {"-e", "EQuorError: Invalid variant operation"},
      {"not 'abc'", "EQuorError: Invalid variant type conversion"},
      {"Real('x')", "EQuorError: Invalid variant type conversion"},
      {"'abc' * 2", "EQuorError: Invalid variant type conversion"},
      {"1 / 0", "EZeroDivide: Floating point division by zero"},
      {"0 / 0", "EInvalidOp: Invalid floating point operation"},
      {"c / 0", "EZeroDivide: Floating point division by zero"},
      {"1 div 0", "EDivByZero: Division by zero"},
      {"1 mod 0.4", "EDivByZero: Division by zero"},
      {"1e308 * 10", "EOverflow: Floating point overflow"},
      {"1e308 + 1e308", "EOverflow: Floating point overflow"},
      {"Integer(1e10)", "EInvalidOp: Invalid floating point operation"},
      {"1e10 and 1", "EInvalidOp: Invalid floating point operation"},
      {"m div -1", "EIntError: Integer overflow"},
      {"Cond(1 > 0, 1 / 0, 'no')", "EZeroDivide: Floating point division by zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.result) << c.text;
  // Only the conversion and variant errors are tolerated.
  quor.SetNullOnCalcError(true);
  // A tolerated error gives the empty value, which Describe keeps apart from null.
  EXPECT_EQ(Eval("e + 1"), "empty");
  EXPECT_EQ(Eval("Real('x')"), "empty");
  EXPECT_EQ(ErrorOf("1 / 0"), "EZeroDivide: Floating point division by zero");
}

TEST(QuorCreation, ReseedsTheRandomGeneratorFromTheClock) {
  // 4294967295 lies far above 86399999, so a seed below the limit proves that creating the
  // component replaced it. Code that needs a fixed seed must therefore set it after creating its
  // component.
  SetRandomSeed(0xFFFFFFFFu);  // no millisecond of a day
  TQuor quor;
  EXPECT_LT(RandomSeed(), 86400000u);
}

}  // namespace
}  // namespace quor
