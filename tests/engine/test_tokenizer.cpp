// SPDX-License-Identifier: MIT
// The lexer: operators, literals, identifier resolution and its errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dataset_bindings.h"
#include "engine/lexer.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

using testing::ErrorOf;
using testing::FillPlanets;

// Names for the lexer as a unit: the built-in names, the variables a and b, and the fields
// of a dataset when one is given.
class TestNames : public NameResolver {
 public:
  // Stays null in tests that need no fields. Errors relies on this: with no dataset a name such as
  // Abc resolves to nothing and is reported as unknown.
  TDataSet* dataSet = nullptr;
  // Tries the built-in names, then the variables, then the fields, so an earlier group hides a
  // later one. Here a and b match only in lower case.
  bool ResolveName(const std::string& name, Token& token) override {
    if (ResolveBuiltinName(name, token)) return true;
    for (const char* variable : {"a", "b"}) {
      if (name != variable) continue;
      token.kind = TokenKind::Variable;
      token.code = esVAR_ID;
      // Slots are fixed by name: a is 0 and b is 1. TokensSpanTheirText checks the 1.
      token.slot = name == "a" ? 0 : 1;
      return true;
    }
    return ResolveField(name, token);
  }
  // Looks at fields and nothing else, so a built-in name or a variable of the same name cannot
  // hide the field. A negative slot means no such field; the function then returns false and
  // leaves the token's kind and code untouched.
  bool ResolveField(const std::string& name, Token& token) override {
    DataSetBindings fields(dataSet);
    token.slot = fields.FieldSlot(name);
    if (token.slot < 0) return false;
    token.kind = TokenKind::Field;
    token.code = esTABLE_ID;
    return true;
  }
};

// Reads the tokens of a text with the lexer alone.
class TokenProbe {
 public:
  // A flattened copy of the lexer's token, holding what the tests compare. Inside TokenProbe it
  // hides quor::Token, which is why Tokens spells out the qualified name.
  struct Token {
    TQuorSymbol symbol;
    std::string args;
    Variant value;
    int position;  // where an error at the token is reported: its last character
  };

  TestNames names;
  LexerSettings settings;

  // Uses settings and names as they stand at the call, so a test changes them first and lexes
  // afterwards. An error of the lexer passes through to the caller, where ErrorOf turns it into
  // text.
  std::vector<Token> Tokens(const std::string& text) {
    std::vector<Token> tokens;
    for (const quor::Token& t : Tokenize(text, settings, names))
      tokens.push_back({t.code, t.args, t.value, t.Last()});
    return tokens;
  }
  std::vector<TQuorSymbol> Symbols(const std::string& text) {
    std::vector<TQuorSymbol> symbols;
    for (const Token& t : Tokens(text)) symbols.push_back(t.symbol);
    return symbols;
  }
  // For a text that is exactly one literal: the constant plus the end token make the expected two.
  // A text that lexes to several constants, such as 'It''s', has to go through Tokens instead.
  Variant Constant(const std::string& text) {
    const std::vector<Token> tokens = Tokens(text);
    EXPECT_EQ(tokens.size(), 2u) << text;
    EXPECT_EQ(tokens[0].symbol, esCONST) << text;
    return tokens[0].value;
  }
};

// Holds a fresh probe for each test, so a dataset or setting given to it in one test does not
// reach the next.
class Tokenizer : public ::testing::Test {
 protected:
  // Declared before probe, so the US English settings are in force before the probe is built and
  // until after it is destroyed.
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TokenProbe probe;
};

// The two-character comparison wins over its first character: a<>b yields one esNotEqual, not
// esLess followed by esAbove.
TEST_F(Tokenizer, OperatorsAndTwoCharacterComparisons) {
  using V = std::vector<TQuorSymbol>;
  EXPECT_EQ(probe.Symbols("a<>b"), (V{esVAR_ID, esNotEqual, esVAR_ID, esEOF}));
  EXPECT_EQ(probe.Symbols("a<=b"), (V{esVAR_ID, esLessEqual, esVAR_ID, esEOF}));
  EXPECT_EQ(probe.Symbols("a>=b"), (V{esVAR_ID, esAboveEqual, esVAR_ID, esEOF}));
  // A blank splits the pair, so the same two characters come back as separate tokens.
  EXPECT_EQ(probe.Symbols("a< >b"), (V{esVAR_ID, esLess, esAbove, esVAR_ID, esEOF}));
  // Blanks, the tab and the line end produce no tokens, even next to operators.
  EXPECT_EQ(probe.Symbols(" (\t*+,-/:=)\r\n"),
            (V{esLZ, esMULTIPLY, esPLUS, esCOMMA, esMINUS, esDIVISION, esCOLON, esEqual, esPZ,
               esEOF}));
  // Once at the end, the end stays.
  auto tokens = probe.Tokens("a");
  // The end token is empty and reports the position just past the text, which is 2 for the
  // one-character text.
  EXPECT_EQ(tokens.back().position, 2);
}

// Starts count from 1 and blanks belong to no token. In this text the blank at 1 puts Max at 2 to
// 4, the blank at 6 puts 12.5 at 7 to 10, and the end lies at 22. A text literal's span and text
// include its quotes: 'x y' has length 5. The comparison <> is of the Function kind.
TEST_F(Tokenizer, TokensSpanTheirText) {
  const std::vector<Token> tokens = Tokenize(" Max( 12.5,'x y' )<>b", probe.settings, probe.names);
  struct Expected {
    TokenKind kind;
    int start, length;
    const char* text;
  } expected[] = {
      {TokenKind::Function, 2, 3, "Max"},   {TokenKind::LeftParen, 5, 1, "("},
      {TokenKind::Constant, 7, 4, "12.5"},  {TokenKind::Comma, 11, 1, ","},
      {TokenKind::Constant, 12, 5, "'x y'"}, {TokenKind::RightParen, 18, 1, ")"},
      {TokenKind::Function, 19, 2, "<>"},   {TokenKind::Variable, 21, 1, "b"},
      {TokenKind::End, 22, 0, ""},
  };
  // Stops the test on a wrong count, because the loop below indexes expected by the token number.
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].kind, expected[i].kind) << i;
    EXPECT_EQ(tokens[i].start, expected[i].start) << i;
    EXPECT_EQ(tokens[i].length, expected[i].length) << i;
    EXPECT_EQ(tokens[i].text, expected[i].text) << i;
  }
  // Token 7 is b, and TestNames gives b slot 1.
  EXPECT_EQ(tokens[7].slot, 1);
}

TEST_F(Tokenizer, FunctionFieldAndPositions) {
  TDataSet ds;
  FillPlanets(ds, 3);
  // The resolver only borrows ds, and names are resolved during lexing, so the dataset must be set
  // before Tokens runs and must outlive it.
  probe.names.dataSet = &ds;
  const auto tokens = probe.Tokens("Year(DateB)");
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].symbol, esYear);
  EXPECT_EQ(tokens[0].args, "@");
  // Positions name the last character of a token: Year fills 1 to 4, the parenthesis is 5, and
  // DateB fills 6 to 10.
  EXPECT_EQ(tokens[0].position, 4);
  EXPECT_EQ(tokens[1].symbol, esLZ);
  EXPECT_EQ(tokens[2].symbol, esTABLE_ID);
  EXPECT_EQ(tokens[2].position, 10);
  EXPECT_EQ(tokens[3].symbol, esPZ);
  EXPECT_EQ(tokens[4].symbol, esEOF);
}

// A doubled quote is no escape. In 'It''s' the second quote closes the first literal and the third
// opens another, giving It, s and the end. A quote inside a text is written by delimiting with the
// other kind, and a line break may stand inside a literal.
TEST_F(Tokenizer, TextLiterals) {
  const auto tokens = probe.Tokens("'It''s'");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].value.AsText(), "It");
  EXPECT_EQ(tokens[1].value.AsText(), "s");
  EXPECT_EQ(probe.Constant("\"say 'hi'\"").AsText(), "say 'hi'");
  EXPECT_EQ(probe.Constant("'two\nlines'").AsText(), "two\nlines");
  EXPECT_EQ(probe.Constant("''").AsText(), "");
}

// The number of digits, not the value, decides between the types: nine digits give an Integer, ten
// give a Real, even for 1234567890, which would fit 32 bits, and for 0000000001. An exponent makes
// a Real too, so 1e3 is not an Integer.
TEST_F(Tokenizer, NumericLiterals) {
  struct Case {
    const char* text;
    VarType type;
    double value;
  } cases[] = {
      {"12", VarType::Integer, 12},           {"12.5", VarType::Real, 12.5},
      {"123456789", VarType::Integer, 123456789}, {"1234567890", VarType::Real, 1234567890.0},
      {"2147483648", VarType::Real, 2147483648.0}, {"0000000001", VarType::Real, 1},
      {"1e3", VarType::Real, 1000},           {"1E-3", VarType::Real, 0.001},
      {"2.5e+2", VarType::Real, 250},
  };
  for (const Case& c : cases) {
    const Variant v = probe.Constant(c.text);
    EXPECT_EQ(v.Type(), c.type) << c.text;
    // AsReal reads both types, so one column of doubles serves all the cases; the type is checked
    // separately above.
    EXPECT_DOUBLE_EQ(v.AsReal(), c.value) << c.text;
  }
  // Without the locale separator a comma separates.
  EXPECT_EQ(probe.Symbols("12,5"), (std::vector<TQuorSymbol>{esCONST, esCOMMA, esCONST, esEOF}));
  // The e is taken into the number even when no digits follow, so the failure is a conversion
  // error quoting the whole literal, not a number followed by an unknown name. A value too large
  // for a double, 1e999, fails the same way.
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("1e"); }),
            "EConvertError: '1e' is not a valid floating point value");
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("1E+"); }),
            "EConvertError: '1E+' is not a valid floating point value");
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("1e999"); }),
            "EConvertError: '1e999' is not a valid floating point value");
}

TEST_F(Tokenizer, LocaleDecimalSeparator) {
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.DecimalSeparator = ',';
  // Nested inside the fixture's guard, so from here on the current settings use the comma.
  ScopedFormatSettings comma(fs);
  // "." is the separator of expressions until the locale's is asked for...
  EXPECT_DOUBLE_EQ(probe.Constant("12.5").AsReal(), 12.5);
  EXPECT_DOUBLE_EQ(probe.Constant("0.25e2").AsReal(), 25);
  // ...and a number is converted, and quoted when it fails, with the locale's separator.
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("1.5e999"); }),
            "EConvertError: '1,5e999' is not a valid floating point value");
  // ...and then a comma makes a real.
  probe.settings.useDecimalSeparator = true;
  EXPECT_DOUBLE_EQ(probe.Constant("12,5").AsReal(), 12.5);
  // With the comma as separator the number ends after 12, and the full stop at position 3 starts
  // no token.
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("12.5"); }),
            "EQuorError: Error in position 3  : Invalid character \".\"");
}

TEST_F(Tokenizer, DateLiterals) {
  int year, month, day;
  // The expected values depend on today: a date without a year takes the current one, and a
  // two-digit year falls in the current century.
  DecodeDate(Now(), year, month, day);
  // Integer division drops the last two digits: 2024 / 100 * 100 is 2000, so the year 99 would
  // mean 2099, while 1999 written in full stays 1999.
  const int century = year / 100 * 100;
  struct Case {
    const char* text;
    TDateTime value;
  } cases[] = {
      {"{24.12.1999}", EncodeDate(1999, 12, 24)},
      {"{24.12.99 18:30}", EncodeDate(century + 99, 12, 24) + EncodeTime(18, 30, 0, 0)},
      {"{24.12}", EncodeDate(year, 12, 24)},
      {"{ 1.2.2003 7:05:09}", EncodeDate(2003, 2, 1) + EncodeTime(7, 5, 9, 0)},
  };
  for (const Case& c : cases) {
    const Variant v = probe.Constant(c.text);
    EXPECT_EQ(v.Type(), VarType::Date) << c.text;
    // The tolerance is in days: 1e-9 of a day is under a tenth of a millisecond, which absorbs
    // rounding in the sum of date and time.
    EXPECT_NEAR(v.AsReal(), c.value, 1e-9) << c.text;
  }
  // The user's own settings do not change what a literal means, and stay as they were.
  FormatSettings german = FormatSettings::UsEnglish();
  german.ShortDateFormat = "dd.MM.yyyy";
  german.DateSeparator = '.';
  // The literal is read day first whether a format is given or the pointer is null: {2.3.2001} is
  // 2 March both times.
  probe.settings.format = &german;
  EXPECT_NEAR(probe.Constant("{2.3.2001}").AsReal(), EncodeDate(2001, 3, 2), 1e-9);
  probe.settings.format = nullptr;
  EXPECT_NEAR(probe.Constant("{2.3.2001}").AsReal(), EncodeDate(2001, 3, 2), 1e-9);
  // February 2000 has 29 days, so day 31 is refused. The message quotes the text without its
  // braces.
  EXPECT_EQ(ErrorOf([&] { probe.Tokens("{31.2.2000}"); }),
            "EConvertError: '31.2.2000' is not a valid date and time");
  // Checks that reading day-first literals left the current settings in their US form.
  EXPECT_EQ(Settings().ShortDateFormat, "M/d/yyyy");
  EXPECT_EQ(Settings().DateSeparator, '/');
}

// The constants True, False and Null match without regard to case, unlike the T. prefix tested
// below.
TEST_F(Tokenizer, WordsInAnyCase) {
  for (const char* text : {"TRUE", "true", "True"}) {
    const Variant v = probe.Constant(text);
    EXPECT_EQ(v.Type(), VarType::Logical) << text;
    EXPECT_TRUE(v.AsLogical()) << text;
  }
  EXPECT_FALSE(probe.Constant("fAlSe").AsLogical());
  EXPECT_TRUE(probe.Constant("NULL").IsNull());
}

TEST_F(Tokenizer, ResolutionOrderAndFieldPrefix) {
  // The order of TQuor's names, seen in what its expressions compile to.
  TDataSet ds;
  FillPlanets(ds, 3);
  TQuor quor;
  quor.SetDataSet(&ds);
  // Recompiles on the same TQuor each time, so the variables added further down affect only the
  // later calls.
  auto compile = [&](const std::string& text) {
    quor.SetExpression(text);
    return testing::ProgramText(quor);
  };
  // A function beats a field of the same name; T. reaches the field.
  EXPECT_EQ(compile("Date"), "Date");
  EXPECT_EQ(compile("T.Date"), "field:Date");
  EXPECT_EQ(compile("planet"), "field:Planet");
  probe.names.dataSet = &ds;
  // The prefix and the name form a single token, which ends at the last letter of Date, position
  // 6.
  EXPECT_EQ(probe.Tokens("T.Date")[0].position, 6);
  // Only an upper-case T makes the prefix.
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("t.Date"); }),
            "EQuorError: Error in position 1  : Unknown identifier \"t\"");
  // Functions and words shadow variables of the same name; variables shadow fields.
  quor.AddVariable("Max", Variant::FromInteger(1));
  quor.AddVariable("True", Variant::FromInteger(1));
  quor.AddVariable("Planet", Variant::FromInteger(7));
  // The program lists operands before the function that uses them, so max(1,2) becomes 1, 2, Max.
  EXPECT_EQ(compile("max(1,2)"), "1 2 Max/RR");
  // The program holds -1, the word's own value, and not the 1 stored in the variable True.
  EXPECT_EQ(compile("TRUE"), "-1");
  EXPECT_EQ(compile("PLANET"), "var:Planet");
  // The 7 comes from the variable, which proves that the field Planet was not read.
  EXPECT_EQ(quor.AsInteger(), 7);
  EXPECT_EQ(compile("T.PLANET"), "field:Planet");
  // The operator words are catalogue rows.
  EXPECT_EQ(probe.Tokens("AnD")[0].symbol, esAND);
  EXPECT_EQ(probe.Tokens("Mod")[0].symbol, esMOD);
  // Without the dataset's help, field names are unknown.
  quor.SetEnableDataSet(false);
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("Name"); }),
            "EQuorError: Error in position 4  : Unknown identifier \"Name\"");
}

// A bad name is reported at its last character: Abc_9x fills 5 to 10, so the position is 10. An
// unclosed literal is reported one past the text, so 'abc with its four characters gives 5, and a
// quote of the other kind does not close it. A failed T. lookup has its own message, spelled here
// in UTF-8 bytes. A control character ends a name and is shown by its code, as #1.
TEST_F(Tokenizer, Errors) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"Abc", "EQuorError: Error in position 3  : Unknown identifier \"Abc\""},
      {"1 + Abc_9x", "EQuorError: Error in position 10  : Unknown identifier \"Abc_9x\""},
      {"'abc", "EQuorError: Error in position 5  : Expected ' '  '"},
      {"\"abc'", "EQuorError: Error in position 6  : Expected ' \"  '"},
      {"{1.1.2000", "EQuorError: Error in position 10  : Expected ' }  '"},
      {"T.Planet",
       "EQuorError: Error in position 8  : Nezn\xC3\xA1my identifik\xC3\xA1tor \"Planet\""},
      {"1 # 2", "EQuorError: Error in position 3  : Invalid character \"#\""},
      {"x\x01", "EQuorError: Error in position 1  : Unknown identifier \"x\""},
      {"\x01", "EQuorError: Error in position 1  : Invalid character \"#1\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { probe.Tokens(c.text); }), c.error) << c.text;
}

}  // namespace
}  // namespace quor
