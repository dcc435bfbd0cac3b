// SPDX-License-Identifier: MIT
// Inputs built to hurt: deep nesting, huge expressions and literals, counts at the top of
// the 32-bit range, texts that would outgrow the text limit, long texts for the matching
// functions. Each must end in a clear error or a bounded result, quickly, and without
// exhausting the machine.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/variant.h"

namespace quor {
namespace {

std::string Repeat(const std::string& piece, size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// "CLASS: MESSAGE" of an error, "KIND LENGTH:TEXT" of a text (the text cut to 40
// characters), "KIND TEXT" of any other value.
std::string Outcome(const std::string& expression, bool nullOnCalcError) {
  TQuor quor;
  quor.SetNullOnCalcError(nullOnCalcError);
  quor.AddVariable("E", Variant::Empty());
  try {
    quor.SetExpression(expression);
    const Variant v = quor.AsVariant();
    std::string out = VarTypeName(v.Type());
    if (v.IsText())
      out += " " + std::to_string(v.RawText().size()) + ":" + std::string(v.RawText().substr(0, 40));
    else if (v.Type() == VarType::Logical)
      out += v.RawLogical() ? " true" : " false";
    else if (!v.IsNull() && !v.IsEmpty())
      out += " " + v.AsText();
    return out;
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
}

struct HostileCase {
  const char* label;
  std::function<std::string()> expression;
  std::string expected;  // Outcome(), with conversion errors raised
};

const std::string kPattern224 = Repeat("#", 223) + "0";
const std::string kTooLongToMatch =
    "EQuorError: Texts too long to match: 100000 by 100000 characters (limit 134217728 pairs)";

const HostileCase kCases[] = {
    // Nesting is bounded well before the machine stack is.
    {"100000 nested parentheses", [] { return Repeat("(", 100000) + "1" + Repeat(")", 100000); },
     "EQuorError: Error in position 1001  : Expression nested too deeply"},
    {"100000 nested unary minuses", [] { return Repeat("-(", 100000) + "1" + Repeat(")", 100000); },
     "EQuorError: Error in position 2001  : Expression nested too deeply"},
    {"100000 nested calls", [] { return Repeat("Abs(", 100000) + "1" + Repeat(")", 100000); },
     "EQuorError: Error in position 4003  : Expression nested too deeply"},
    {"100000 nested nots", [] { return Repeat("not(", 100000) + "1" + Repeat(")", 100000); },
     "EQuorError: Error in position 4003  : Expression nested too deeply"},
    // A minus takes one operand; a second minus where that operand belongs is no operand, so
    // a run of minuses stops at once, whatever its length.
    {"200000 unary minuses in a row", [] { return Repeat("-", 200000) + "1"; },
     "EQuorError: Error in position 2  : Missing operand."},
    {"10000 unary minuses in a row", [] { return Repeat("-", 10000) + "1"; },
     "EQuorError: Error in position 2  : Missing operand."},

    // Size of the expression text.
    // The compiled program is bounded; its text is not, as long as it compiles short.
    {"10 MB expression of additions", [] { return Repeat("1+", 5 * 1024 * 1024) + "1"; },
     "EQuorError: Error in position 100002  : Expression too long"},
    {"longest program", [] { return Repeat("1+", 49999) + "1"; }, "integer 50000"},
    {"10 MB of blanks around one number", [] { return Repeat(" ", 10 * 1024 * 1024) + "42"; },
     "integer 42"},
    {"text literal of 1000000 characters", [] { return "'" + Repeat("a", 1000000) + "'"; },
     "text 1000000:" + Repeat("a", 40)},
    {"10 MB text literal joined to itself",
     [] { return "Length('" + Repeat("b", 10 * 1024 * 1024) + "' + 'x')"; }, "integer 10485761"},

    // Counts at the top of the 32-bit range.
    {"StringOfChar of 2147483647 pieces", [] { return "StringOfChar('ab', 2147483647)"; },
     "EQuorError: Text result too long: 4294967294 characters (limit 67108864)"},
    {"Center to 2147483647 characters", [] { return "Center('a', 2147483647, '*')"; },
     "EQuorError: Text result too long: 2147483647 characters (limit 67108864)"},
    {"IntToHex with 2147483647 digits", [] { return "IntToHex(1, 2147483647)"; },
     "text 32:00000000000000000000000000000001"},
    {"DecToRoman of 2147483647", [] { return "DecToRoman(2147483647)"; },
     "text 2147490:" + Repeat("M", 40)},
    {"FormatFloat with a 224-character pattern", [] { return "FormatFloat('" + kPattern224 + "', 1234.5)"; },
     "text 4:1235"},
    {"FormatFloat with a 225-character pattern", [] { return "FormatFloat('#" + kPattern224 + "', 1)"; },
     "EQuorError: Format string too long"},
    {"FloatToStrF with extreme precision and digits", [] { return "FloatToStrF(1/3, 2, 2147483647, 2147483647)"; },
     "text 20:0.333333333333333315"},
    {"Copy far past the end", [] { return "Copy('abc', 2147483647, 2147483647)"; }, "text 0:"},
    {"Delete from the lowest position", [] { return "Delete('abc', -2147483647 - 1, 2147483647)"; },
     "text 3:abc"},
    {"GetWord of a far word", [] { return "GetWord(StringOfChar(' a', 1000000), 2147483647)"; }, "text 0:"},
    {"IncMonth by 2147483647 months", [] { return "IncMonth(Date, 2147483647)"; },
     "EQuorError: Invalid argument to date encode"},
    // A factorial leaves the extended range long before 2147483647 and fails there. The base
    // of IntPower is taken as an integer (1.0000001 rounds to 1): the squarings multiply ones.
    {"Faktorial of 2147483647", [] { return "Faktorial(2147483647)"; },
     "EOverflow: Floating point overflow"},
    {"Permutation of 2147483647 by 1000000000",
     [] { return "Permutation(2147483647, 1000000000)"; }, "EOverflow: Floating point overflow"},
    {"IntPower to 2147483647", [] { return "IntPower(1.0000001, 2147483647)"; }, "real 1"},

    // Texts beyond the 64 MB limit are refused before they are built.
    {"StringOfChar one past the limit", [] { return "StringOfChar('a', 67108865)"; },
     "EQuorError: Text result too long: 67108865 characters (limit 67108864)"},
    {"two 40 MB texts added",
     [] { return "StringOfChar('a', 40000000) + StringOfChar('b', 40000000)"; },
     "EQuorError: Text result too long: 80000000 characters (limit 67108864)"},
    {"Concat of two 40 MB texts",
     [] { return "Concat(StringOfChar('a', 40000000), StringOfChar('b', 40000000), 'c')"; },
     "EQuorError: Text result too long: 80000001 characters (limit 67108864)"},
    {"Insert of a 40 MB text into another",
     [] { return "Insert(StringOfChar('a', 40000000), StringOfChar('b', 40000000), 1)"; },
     "EQuorError: Text result too long: 80000000 characters (limit 67108864)"},
    {"Replace growing a text a hundredfold",
     [] { return "Replace('a', StringOfChar('a', 1000000), StringOfChar('b', 100))"; },
     "EQuorError: Text result too long: 100000000 characters (limit 67108864)"},
    {"QuotedStr doubling 40 MB of quotes", [] { return "QuotedStr(StringOfChar(\"'\", 40000000))"; },
     "EQuorError: Text result too long: 80000002 characters (limit 67108864)"},
    {"AnsiQuotedStr doubling 40 MB of quotes",
     [] { return "AnsiQuotedStr(StringOfChar('\"', 40000000), '\"')"; },
     "EQuorError: Text result too long: 80000002 characters (limit 67108864)"},
    {"StringOfChar of a 60 MB piece twice", [] { return "StringOfChar(StringOfChar('a', 60000000), 2)"; },
     "EQuorError: Text result too long: 120000000 characters (limit 67108864)"},
    {"Center of a 60 MB text to 2147483647", [] { return "Center(StringOfChar('a', 60000000), 2147483647, '*')"; },
     "EQuorError: Text result too long: 2147483647 characters (limit 67108864)"},
    {"a text of exactly the limit", [] { return "Length(StringOfChar('a', 67108864))"; },
     "integer 67108864"},

    // The matching functions on 100000 characters.
    {"MatchStrings of 100000 characters, short pattern",
     [] { return "MatchStrings(StringOfChar('ab', 50000), 'a*b?b*b')"; }, "logical true"},
    {"MatchStrings of 100000 characters, 100000-character pattern",
     [] { return "MatchStrings(StringOfChar('a', 100000), StringOfChar('*', 99999) + 'b')"; },
     kTooLongToMatch},
    {"PosWithError in 100000 characters",
     [] { return "PosWithError('planet', StringOfChar('x', 100000) + 'plante', 2)"; }, "logical true"},
    {"PosWithError of 100000 characters in 100000",
     [] { return "PosWithError(StringOfChar('a', 100000), StringOfChar('b', 100000), 0)"; },
     "logical false"},
    // With errors allowed, a text of one repeated letter keeps every row of the table in
    // play; the rows go 64 to a machine word, and the search ends with the changed letter.
    {"PosWithError of repeated letters with an error",
     [] {
       return "PosWithError(StringOfChar('a', 100000) + 'b', StringOfChar('a', 100001), 1)";
     },
     "logical true"},
    {"SoundLike of 1000000 characters",
     [] { return "SoundLike(StringOfChar('Robert', 1000000), StringOfChar('Rupert', 1000000))"; },
     "logical true"},
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class HostileInput : public ::testing::TestWithParam<HostileCase> {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_P(HostileInput, EndsInAClearErrorOrABoundedResult) {
  const HostileCase& c = GetParam();
  EXPECT_EQ(Outcome(c.expression(), false), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           std::string name;
                           for (const char* p = info.param.label; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// An empty operand makes every operator and comparison fail ("Invalid variant operation"),
// beside null too, unless the other operand is text: then ForceString turns the empty
// value into empty text. With NullOnCalcError the failure becomes the empty result.
TEST(EmptyOperand, FailsInEveryOperatorUnlessBesideText) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const char* kOperators[] = {"+", "-", "*", "/", "div", "mod", "and", "or",
                              "=", "<>", "<", "<=", ">", ">="};
  const char* kOthers[] = {"1", "2.5", "Null", "E", "True", "{1.1.2000}", "StrToCurr('1')"};
  for (const char* op : kOperators) {
    for (const char* other : kOthers) {
      for (const std::string& text : {std::string("E ") + op + " " + other,
                                      std::string(other) + " " + op + " E"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Outcome(text, false), "EQuorError: Invalid variant operation");
        EXPECT_EQ(Outcome(text, true), "empty");
      }
    }
  }
  EXPECT_EQ(Outcome("E = ''", false), "logical true");
  EXPECT_EQ(Outcome("-E", false), "EQuorError: Invalid variant operation");
  EXPECT_EQ(Outcome("-E", true), "empty");
  EXPECT_EQ(Outcome("not E", false), "logical true");
  EXPECT_EQ(Outcome("Between(E, E, E)", false), "logical true");
  EXPECT_EQ(Outcome("Cond(E, 1, 2)", false), "integer 2");
  EXPECT_EQ(Outcome("Length(E) + Ord(String(E) + 'A')", false), "integer 65");
}

// Beside a text the empty value is the empty text: + joins, the comparisons order '' before
// 'x', and every other operator reads both texts as numbers, which '' and 'x' are not.
TEST(EmptyOperand, IsTheEmptyTextBesideText) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const std::string kNoNumber = "EQuorError: Invalid variant type conversion";
  const struct {
    const char* op;
    std::string emptyLeft;   // E op 'x'
    std::string emptyRight;  // 'x' op E
  } kCases[] = {
      {"+", "text 1:x", "text 1:x"},
      {"-", kNoNumber, kNoNumber},
      {"*", kNoNumber, kNoNumber},
      {"/", kNoNumber, kNoNumber},
      {"div", kNoNumber, kNoNumber},
      {"mod", kNoNumber, kNoNumber},
      {"and", kNoNumber, kNoNumber},
      {"or", kNoNumber, kNoNumber},
      {"=", "logical false", "logical false"},
      {"<>", "logical true", "logical true"},
      {"<", "logical true", "logical false"},
      {"<=", "logical true", "logical false"},
      {">", "logical false", "logical true"},
      {">=", "logical false", "logical true"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.op);
    const std::string left = std::string("E ") + c.op + " 'x'";
    const std::string right = std::string("'x' ") + c.op + " E";
    EXPECT_EQ(Outcome(left, false), c.emptyLeft);
    EXPECT_EQ(Outcome(right, false), c.emptyRight);
    // A refused conversion is tolerated as the empty result.
    EXPECT_EQ(Outcome(left, true), c.emptyLeft == kNoNumber ? "empty" : c.emptyLeft);
    EXPECT_EQ(Outcome(right, true), c.emptyRight == kNoNumber ? "empty" : c.emptyRight);
  }
}

}  // namespace
}  // namespace quor
