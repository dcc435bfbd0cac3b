// SPDX-License-Identifier: MIT
// Names beyond ASCII: Unicode letters in identifiers, bracketed names, the form tools write
// a name in, and error positions counted in characters.

#include <gtest/gtest.h>

#include <string>

#include "engine/lexer.h"
#include "engine/quor.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using testing::ErrorOf;

// The field names are picked to be awkward: one has a blank, one equals a function, one contains a
// closing bracket, and one equals the field prefix.
class UnicodeNames : public ::testing::Test {
 protected:
  // Fields are added first because each record lists its values in field order. The counter
  // numbers Pos from 1 to 6, and only customer varies besides it.
  void SetUp() override {
    ds.SetName("People");
    ds.AddField("Město", TFieldType::ftString, 20);
    ds.AddField("Full Name", TFieldType::ftString, 20);
    ds.AddField("Pos", TFieldType::ftInteger);
    ds.AddField("customer", TFieldType::ftString, 20);
    ds.AddField("a]b", TFieldType::ftInteger);
    ds.AddField("T", TFieldType::ftInteger);
    const char* customers[] = {"Иван", "Петр", "王小明", "Петр", "Jana", "Петра"};
    int n = 0;
    for (const char* c : customers)
      ds.AppendRecord({Variant::FromText("Plzeň"), Variant::FromText("Jan Novák"),
                       Variant::FromInteger(++n), Variant::FromText(c),
                       Variant::FromInteger(0), Variant::FromInteger(0)});
    ds.Open();
    quor.SetDataSet(&ds);
  }

  // Evaluates against the current record; the tests using it expect the first one, where Pos is 1.
  Variant Value(const std::string& expression) {
    quor.SetExpression(expression);
    return quor.AsVariant();
  }

  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  // Declared after ds, so it is destroyed first, while the dataset it refers to still exists.
  TQuor quor;
};

TEST_F(UnicodeNames, UnicodeLettersAndBracketsReachFields) {
  EXPECT_EQ(Value("Město").AsText(), "Plzeň");
  EXPECT_EQ(Value("měSTO + '!'").AsText(), "Plzeň!");  // field names ignore case
  EXPECT_EQ(Value("[Full Name]").AsText(), "Jan Novák");
  EXPECT_EQ(Value("T.[Full Name]").AsText(), "Jan Novák");
  EXPECT_EQ(Value("[Pos] + 1").AsInteger(), 2);  // the field, not the function
  // Without brackets Pos is the function: the first a in Jan Novák is character 2.
  EXPECT_EQ(Value("Pos('a', [Full Name])").AsInteger(), 2);
  EXPECT_EQ(Value("[Město]").AsText(), "Plzeň");
}

TEST_F(UnicodeNames, CountsOverMixedScripts) {
  quor.SetExpression("customer = 'Петр'");
  EXPECT_EQ(quor.CountRecords(), 2);
  quor.SetExpression("Pos('王', customer) > 0");
  EXPECT_EQ(quor.CountRecords(), 1);
  // Length counts characters, not bytes: Иван, Петр twice and Jana have four, while 王小明 has three
  // and Петра five.
  quor.SetExpression("Length(customer) = 4");
  EXPECT_EQ(quor.CountRecords(), 4);
  quor.SetExpression("customer = 'Иван'");
  EXPECT_EQ(quor.CountRecords(), 1);
  // The comparison is strict, which leaves out Иван itself, and Jana sorts before the Cyrillic
  // names: 6 - 2 = 4.
  quor.SetExpression("customer > 'Иван'");  // Петр, Петр, Петра, 王小明
  EXPECT_EQ(quor.CountRecords(), 4);
}

TEST_F(UnicodeNames, ErrorsCountCharacters) {
  // The quoted text fills 1 to 4, the plus is 6 and the name fills 8 to 9. Counted in UTF-8 bytes
  // the position would be 12.
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("'Жж' + Жx"); }),
            "EQuorError: Error in position 9  : Unknown identifier \"Жx\"");
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("1 € 2"); }),
            "EQuorError: Error in position 3  : Invalid character \"€\"");
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("[Full Name"); }),
            "EQuorError: Error in position 11  : Expected ' ]  '");
  // The closing bracket belongs to the token, so the position is 8, while the message quotes the
  // bare name.
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("[Nobody]"); }),
            "EQuorError: Error in position 8  : Unknown identifier \"Nobody\"");
  // Brackets switch off the built-in meaning, so True is looked up as an ordinary name and not
  // found.
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("[True]"); }),
            "EQuorError: Error in position 6  : Unknown identifier \"True\"");
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("T.Жx"); }),
            "EQuorError: Error in position 4  : Neznámy identifikátor \"Жx\"");
}

// Brackets are added when the plain name would not read back as that field: it holds a blank,
// starts with a digit, equals a built-in name or is empty. A closing bracket inside is doubled, so
// a]b becomes [a]]b]. T stays bare, since it is a prefix only before a full stop.
TEST_F(UnicodeNames, NamesAreWrittenSoThatTheyCompile) {
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"Město", "Město"},         {"customer", "customer"}, {"Full Name", "[Full Name]"},
      {"Pos", "[Pos]"},           {"True", "[True]"},       {"T", "T"},
      {"1st", "[1st]"},           {"a]b", "[a]]b]"},        {"", "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameInExpression(c.name), c.written) << c.name;

  // Feeds the written form of every field back to the compiler, so the writer and the lexer must
  // agree on the rules.
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const std::string name = ds.Fields(i)->FieldName();
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(quor.SetExpression(NameInExpression(name)));
  }
}

}  // namespace
}  // namespace quor
